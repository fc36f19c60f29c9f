// The print type panel: normal, secure, sample, delayed or mailbox print,
// with a settings window for each held type.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fields.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/panels/print_panel.h"
#include "print_type_windows.h"
#include "remembered.h"
#include "variant.h"

namespace kq::pde::accountpde {

// Job status of a print command.
inline constexpr int kJobGo = 2001;
inline constexpr int kJobStop = 2002;

// The print type list: its items by variant and mailbox support, enabled
// by the printer's storage; choosing a held type opens its window.
class PTListCtrlEMF : public PopupControlEMF {
 public:
  void SetPanel(PrintTypePDEkvq27* panel) { panel_ = panel; }
  void InitializeMenu(const Bundle* bundle, ppd_file_t* ppd) override;
  bool UIEventHandler() override;
  // True when the list offers value `value` enabled.
  bool Offers(int value) const;
  // Shows `value` and takes it as the user's choice, with its reactions.
  void Choose(int value);
  int Shown() const { return WidgetValue(); }

 private:
  PrintTypePDEkvq27* panel_ = nullptr;
};

class PrintTypePDEkvq27 : public PrintPanelEMF {
 public:
  PrintTypePDEkvq27(api::HostCallback* callback, const Bundle* bundle, PanelVariant variant);

  std::string panelName() override;
  void CreatePanel(InterfaceWindow* window) override;
  bool shouldPrint() override;
  bool saveValuesAndReturnError() override;
  void GetSummaryText(api::SummaryInfo& summary) override;
  void RestoreDefaults() override;
  bool ShowHelp(std::string_view page) override;
  std::optional<int> PanelType() const override { return type_; }

  // Queries of the windows and the list.
  int getPDEType() const { return type_; }
  bool IsUtf8() const { return utf8_; }
  bool HasMailbox() const;
  // Digits of the default choice of QZMinDigitPasscode, 0 without it.
  int PasswordMinimum() const;
  bool IsPPDkeyPassCodeExist() const;
  // The number in QZXMailBoxSettings, 0 without it.
  int MailboxMaximum() const;
  std::string LoginUserName() const;
  std::string DefaultUserName() const;
  int DefaultDocumentNameType() const;
  PTListCtrlEMF* getPrintTypeListCtrlPtr() const { return list_; }
  PrintTypeWindowEMF* WindowOf(int type) const;
  // Opens the window of list value `type` (2 to 5).
  void OpenTypeWindow(int type);
  // Remembers a window's control for the current user.
  void Remember(BaseControlEMF* control) { remembered_.Add(control, PreferenceScope::CurrentUser); }
  // The list back to normal print.
  void ResetToNormal();

  // The three shared values.
  std::string userName;
  int documentNameType = 1;
  std::string documentName;

 protected:
  std::string Kind() const override;
  std::string InterfaceName() const override { return PrintTypeLayout(variant_); }
  std::span<const int> EncryptedTags() const override;
  bool LoadValues() override;
  void WriteValues() override;

 private:
  // The password check of a print command: the passcode alert when the
  // secure password is shorter than the PPD minimum.
  void OnClickPrintCommand();
  bool StoreValues();
  void LoadSharedValues();

  PanelVariant variant_;
  int type_ = 0;
  bool utf8_ = false;
  int jobStatus_ = kJobStop;
  PTListCtrlEMF* list_ = nullptr;
  BaseControlEMF* setup_ = nullptr;
  std::array<PrintTypeWindowEMF*, 4> windows_{};
  RememberedValues remembered_;
};

}  // namespace kq::pde::accountpde
