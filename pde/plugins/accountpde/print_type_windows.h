// The settings windows of the print type panel: secure, sample, delayed
// and mailbox printing. The user name, the document name list and the
// document name are the panel's shared values; each window shows and edits
// them but stores nothing of them itself.
#pragma once
#include <string>

#include "fields.h"
#include "pde/framework/controls/clock_control.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/panels/popup_window.h"

namespace kq::pde::accountpde {

class PrintTypePDEkvq27;

// The print type list values.
inline constexpr int kTypeNormal = 1;
inline constexpr int kTypeSecure = 2;
inline constexpr int kTypeSample = 3;
inline constexpr int kTypeDelayed = 4;
inline constexpr int kTypeMailbox = 5;

// The delayed-print clock: remembered and summarised as "HH:MM", written
// to the print settings as the next such time of day, "YYYY:MM:DD:HH:MM"
// in local time (tomorrow when the time is earlier than now).
class DelayClockEMF : public ClockControlEMF {
 public:
  bool ConvertToTickectData(std::string* text) const override;
  bool GetValueToPreset() override;
};

// The date form of `minutes` after midnight seen from `now`.
std::string DelayTicketText(int32_t minutes, time_t now);

// The document name list: a change is refused while the document name
// field holds a value that fails.
class DocumentNameListEMF : public PopupControlEMF {
 public:
  void SetNameField(AccountTextField* field) { nameField_ = field; }
  bool UIEventHandler() override;

 private:
  AccountTextField* nameField_ = nullptr;
};

class PrintTypeWindowEMF : public PopupWinInPanelEMF {
 public:
  // Builds the window of list value `type`.
  void Build(InterfaceWindow* window, PrintTypePDEkvq27* panel, int type);
  int Type() const { return type_; }

  // Puts the panel's shared values into the window's fields, then opens it.
  int Present();
  // OK: validates every field in order (the first failure keeps the window
  // open), stores the values and the shared values, closes.
  bool Accept() override;
  // Cancel: drops the edits; values that would not pass their cancel check,
  // or a delayed window never confirmed, return the list to normal print.
  void Reject() override;
  void RestoreDefaults() override;
  bool ShowHelp(std::string_view page) override;

  // The summary lines of the window's type.
  void AddSummary(api::SummaryInfo& summary);
  // The committed values pass their checks (a save validates them).
  bool CommittedValuesPass() const;

  AccountTextField* Password() const { return password_; }
  bool Confirmed() const { return confirmed_; }

 protected:
  void ApplyWindowRules() override;

 private:
  // The cancel checks on the committed password and mailbox number.
  bool CancelChecksPass() const;
  // The mailbox number's own check: 1 to the PPD maximum, at most 3 digits.
  bool MailboxNumberPasses(const std::string& text) const;

  PrintTypePDEkvq27* panel_ = nullptr;
  int type_ = kTypeNormal;
  bool confirmed_ = false;
  AccountTextField* user_ = nullptr;
  AccountTextField* password_ = nullptr;
  DocumentNameListEMF* docList_ = nullptr;
  AccountTextField* docName_ = nullptr;
  AccountTextField* mailboxNumber_ = nullptr;
  AccountTextField* mailboxPassword_ = nullptr;
  DelayClockEMF* clock_ = nullptr;
};

}  // namespace kq::pde::accountpde
