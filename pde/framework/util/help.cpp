/*
 * Registers a bundle's help book, opens pages in it through a HelpViewer, and derives help-page
 * and resource names from dash-separated values. HelpPageForLayout chooses a layout-specific page
 * variant only when the plain page is missing from the bundle. SafeNamePart limits what a layout
 * value can add to a file name.
 */
#include "pde/framework/util/help.h"

#include "pde/platform/status.h"

namespace kq::pde {

int RegisterMyHelpBook(const Bundle* bundle, HelpViewer& viewer) {
  if (bundle == nullptr || !bundle->Location()) return kFnfErr;
  return viewer.RegisterBook(*bundle);
}

int GotoHelpPage(const Bundle* bundle, HelpViewer& viewer, std::string_view page, std::string_view anchor,
                 std::string_view bookNameKey) {
  if (bundle == nullptr) return kFnfErr;
  if (bookNameKey.empty()) return kParamErr;
  // A missing translation becomes the placeholder "no translation", so the kFnfErr check below
  // fires only when the translation itself is empty.
  const std::string book = bundle->Localized(bookNameKey, "").value_or("no translation");
  if (book.empty()) return kFnfErr;
  return viewer.OpenPage(book, page, anchor);
}

namespace {

// True when `suffix` can be part of a file name inside the help folder.
bool SafeNamePart(std::string_view suffix) {
  // Refusing ".." anywhere, both separators and control bytes keeps the derived name a single
  // component inside the help folder.
  if (suffix.empty() || suffix.find("..") != std::string_view::npos) return false;
  for (unsigned char c : suffix) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

}  // namespace

std::string HelpPageForLayout(const Bundle& bundle, std::string_view page, const char* layoutValue) {
  constexpr std::string_view kExtension = ".htm";
  if (page.size() < kExtension.size() || page.substr(page.size() - kExtension.size()) != kExtension) {
    return std::string(page);
  }
  const std::string_view stem = page.substr(0, page.size() - kExtension.size());
  // The plain page wins when it is present. When "print.htm" is absent and the layout value is
  // "A-B", the result is "print_B.htm".
  if (bundle.HasResource("Help", stem, "htm") || layoutValue == nullptr) return std::string(page);
  const std::string_view value(layoutValue);
  const size_t dash = value.find('-');
  // Only the text after the first dash is used, so "X-Y-Z" gives "Y-Z". A value without a dash
  // gives an empty suffix, which SafeNamePart rejects.
  const std::string_view suffix = dash == std::string_view::npos ? std::string_view() : value.substr(dash + 1);
  if (!SafeNamePart(suffix)) return std::string(page);
  std::string out(stem);
  out += '_';
  out += suffix;
  out += kExtension;
  return out;
}

std::string GetAppResourceName(std::string_view text, int mode) {
  const size_t dash = text.find('-');
  // substr(0, npos) takes the whole text when there is no dash.
  if (mode == 0) return std::string(text.substr(0, dash));
  if (mode == 1) return dash == std::string_view::npos ? std::string() : std::string(text.substr(dash + 1));
  return {};
}

std::string GetAppFullResourceName(std::string_view name, int mode, std::string_view prefixA,
                                   std::string_view prefixB) {
  std::string out(mode == 0 ? prefixA : (mode == 1 ? prefixB : std::string_view()));
  out += name;
  return out;
}

}  // namespace kq::pde
