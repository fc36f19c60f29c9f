/*
 * Builds the skeleton panel from its window's tagged views: a title and a pop-up bound to one PPD
 * option, a check box that writes a driver setting, the version text and the Restore and Help
 * buttons. Each control is handed to RunTimeAddNewControl, and only the check box keeps a raw
 * pointer, for the summary. The summary adds the check box's line after the base panel's lines.
 * The plug-in offers the panel only when the PPD's panel attribute is "True".
 */
#include "skeleton_panel.h"

#include "common/ticket/ticket_keys.h"
#include "pde/framework/controls/records.h"
#include "pde/framework/controls/static_text.h"
#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/ppdcontrols/ppd_fields.h"
#include "pde/framework/ppdcontrols/ppd_popup.h"
#include "pde/framework/util/localize.h"
#include "skeleton_tags.h"

namespace kq::pde::skeletonpde {
namespace {

// The control records. The PPD list takes its items and default from the
// PPD; the check box is a driver setting: off by default, written to the
// print settings under its own key and remembered for the user.
constexpr ListIniData kChoiceIni = {0, 1, -1, {}};
constexpr CheckBoxIniData kCheckIni = {0, 0, -1, "Skeleton Check Title"};
constexpr ControlAccessInfo kCheckAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("SkeletonCheckTicketKey"),
                                            KQ_PRINT_SETTINGS_KEY("SkeletonCheckReference")};
constexpr WindowButtonsData kPanelButtons = {
    {}, {}, {kRestoreButton, "Restore Button Text"}, {kHelpButton, "Help Button Text"}, "Skeleton.htm"};

}  // namespace

void SkeletonPDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  // Reset before the early return, so that without a window GetSummaryText skips the check box's
  // line.
  check_ = nullptr;
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;

  auto title = std::make_unique<PPDOptionTitleCtrlEMF>();
  title->CreateControl(window->ViewWithTag(kChoiceTitle), kChoiceKeyword);
  RunTimeAddNewControl(std::move(title));
  auto choice = std::make_unique<PPDPopupControlEMF>();
  choice->CreateControl(window->ViewWithTag(kChoice), kChoiceKeyword, &kChoiceIni, nullptr, nullptr, user,
                        kChoiceTitle);
  choice->HideWhenAbsent();
  RunTimeAddNewControl(std::move(choice));

  auto check = std::make_unique<CheckBoxEMF>();
  check->CheckBox(window->ViewWithTag(kCheck), &kCheckIni, nullptr, &kCheckAccess, user);
  // The raw pointer is taken before the unique_ptr is moved into the panel.
  check_ = check.get();
  RunTimeAddNewControl(std::move(check));

  auto version = std::make_unique<VersionStringSTextEMF>();
  version->CreateControl(window->ViewWithTag(kVersion), nullptr, true);
  RunTimeAddNewControl(std::move(version));

  AddWindowButtons(window, kPanelButtons);
}

void SkeletonPDEkvq27::GetSummaryText(api::SummaryInfo& summary) {
  // The summary tells what the panel shows, committed or not yet.
  if (windowRef != nullptr) SetValueFromUIToControl();
  PrintPanelEMF::GetSummaryText(summary);
  // Without a check box, only the base panel's lines are added.
  if (check_ == nullptr) return;
  const std::string table = GetLocalizeTableName();
  // A value of 1 reads "On"; any other value reads "Off". Both texts are translated from the
  // plug-in's table.
  AddSummaryEntry(summary, TranslateOrMark(pdeBundleRef, "Skeleton Check Title", table),
                  TranslateOrMark(pdeBundleRef, check_->Value() == 1 ? "On" : "Off", table));
}

std::string SkeletonPDEkvq27::Kind() const { return kSkeletonKind; }

std::vector<std::string> SkeletonPDEkvq27::ShownPPDKeys() const { return {kChoiceKeyword}; }

std::vector<std::unique_ptr<api::Panel>> SkeletonPDEPluginkvq27::PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                                          const Bundle* bundle) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  // With no such attribute the list stays empty and the host gets no panel.
  if (CheckIfPPDKeywordSupported(ppd, kPanelAttribute, "True")) {
    panels.push_back(std::make_unique<SkeletonPDEkvq27>(host, bundle));
  }
  return panels;
}

}  // namespace kq::pde::skeletonpde
