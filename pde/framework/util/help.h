// Help book registration, help pages, and resource names.
#pragma once
#include <string>
#include <string_view>

#include "pde/platform/bundle.h"
#include "pde/platform/help_viewer.h"

namespace kq::pde {

// Registers the bundle's help book with the viewer: 0, -43 when the bundle or
// its location is missing, otherwise the viewer's status.
int RegisterMyHelpBook(const Bundle* bundle, HelpViewer& viewer);

// Opens `page` (at `anchor` when not empty) in the help book whose name is
// the translation of `bookNameKey` in the bundle's default table ("no
// translation" when missing). -43 without bundle or name, -50 without a key.
int GotoHelpPage(const Bundle* bundle, HelpViewer& viewer, std::string_view page, std::string_view anchor,
                 std::string_view bookNameKey);

// The PPD attribute whose value names the layout variant of help pages.
inline constexpr const char* kLayoutSettingsAttribute = "QZXLayoutSettings";

// The help page a help button opens: `page` (ending in ".htm") when the
// bundle's "Help" folder has it or there is no layout value; otherwise the
// name without ".htm", "_", the part of `layoutValue` (the PPD's
// QZXLayoutSettings value, null when absent) after its first "-", and
// ".htm". A suffix that could leave the help folder (a "/", a "\", "..")
// or holds control bytes leaves `page` unchanged.
std::string HelpPageForLayout(const Bundle& bundle, std::string_view page, const char* layoutValue);

// Mode 0: the part of `text` before its first "-" (all of it without one);
// mode 1: the part after it (empty without one); other modes: empty.
std::string GetAppResourceName(std::string_view text, int mode);

// `prefixA` (mode 0) or `prefixB` (mode 1), no prefix for other modes,
// followed by `name`.
std::string GetAppFullResourceName(std::string_view name, int mode, std::string_view prefixA,
                                   std::string_view prefixB);

}  // namespace kq::pde
