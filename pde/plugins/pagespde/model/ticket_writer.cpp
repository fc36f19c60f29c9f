/*
 * Turns the special-page list into print-settings entries through one Writer that keeps the first
 * failing status while every later write still runs. The overload that takes the PPD decides
 * whether paper choices are needed and forwards to the main overload. The main overload writes the
 * records, then per-kind counts and escaped item values, then the choice-name lists and three
 * flags. WriteKind and JoinNames give each kind's count text, indexed value keys and comma-joined
 * name lists from the values BuildItemValues returns.
 */
#include "pde/plugins/pagespde/model/ticket_writer.h"

#include <string>
#include <vector>

#include "common/text/bytelist.h"
#include "pde/framework/store/settings_store.h"
#include "pde/platform/status.h"
#include "pde/plugins/pagespde/model/item_values.h"
#include "pde/plugins/pagespde/model/record_codec.h"
#include "common/ticket/ticket_keys.h"

namespace kq::pde::pagespde {
namespace {

// Keeps the first failure of a sequence of writes.
class Writer {
 public:
  Writer(PrintSettings* settings, bool lock) : settings_(settings), lock_(lock) {}
  void Text(const std::string& key, const std::string& value) {
    Note(SetValueToSettingsWithTicketKeyAndLock(value.c_str(), settings_, key.c_str(), lock_));
  }
  void Number(const char* key, size_t value) { Text(key, std::to_string(value)); }
  void Flag(const char* key, bool on) { Text(key, on ? "1" : "0"); }
  void Note(int status) {
    // Once a status other than kNoErr is kept, later ones are dropped, so status() reports the
    // first failure and not the last.
    if (status_ == kNoErr) status_ = status;
  }
  int status() const { return status_; }

 private:
  PrintSettings* settings_;
  bool lock_;
  int status_ = kNoErr;
};

// One kind's count (empty for none) and values.
void WriteKind(Writer& w, const char* countKey, const char* valueKey, const std::vector<std::string>& values) {
  // A kind without items gets empty count text rather than "0"; with three covers the count is "3"
  // and the values go to the value key with suffixes "0", "1" and "2".
  w.Text(countKey, values.empty() ? std::string() : std::to_string(values.size()));
  for (size_t k = 0; k < values.size(); ++k) w.Text(valueKey + std::to_string(k), kq::text::EscapeText(values[k]));
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i != 0) out += ',';
    out += names[i];
  }
  return out;
}

}  // namespace

int SetValueToTicket(const SpecialPageList& list, const PaperChoices& paper, bool mailbox, PrintSettings* settings,
                     bool lock) {
  Writer w(settings, lock);
  w.Note(WriteRecords(list, settings, lock));
  SpecialPageItems items;
  if (mailbox) {
    // For a mailbox job items stays default-constructed, so the name lists and flags below are
    // written from it rather than from the list.
    for (const char* key : {keys::kXPIFCoverCountTicket, keys::kXPIFInsertionCountTicket, keys::kXPIFExceptionCountTicket}) w.Text(key, "");
  } else {
    items = BuildItemValues(list, paper);
    w.Number(keys::kSpecialPageRecordCountTicket, list.allItemCount());
    WriteKind(w, keys::kXPIFCoverCountTicket, keys::kXPIFCoverValueTicket_, items.covers);
    WriteKind(w, keys::kXPIFInsertionCountTicket, keys::kXPIFInsertionValueTicket_, items.insertions);
    WriteKind(w, keys::kXPIFExceptionCountTicket, keys::kXPIFExceptionValueTicket_, items.exceptions);
  }
  w.Text(keys::kpageSizeArrayTicket, JoinNames(items.pageSizes));
  w.Text(keys::kmediaTypeArrayTicket, JoinNames(items.mediaTypes));
  w.Text(keys::kmediaColorArrayTicket, JoinNames(items.mediaColors));
  w.Flag(keys::kwhetherMediaTypeTabTicket, items.mediaTypeTab);
  w.Flag(keys::kwhetherInterposerTicket, items.interposer);
  w.Flag(keys::kwhetherMediaSizeA5Ticket, items.mediaSizeA5);
  return w.status();
}

int SetValueToTicket(const SpecialPageList& list, ppd_file_t* ppd, const PageFormat* pageFormat, bool mailbox,
                     PrintSettings* settings, bool lock) {
  // Paper choices are read from the PPD only when items will be built; a mailbox job or an empty
  // list gets an empty PaperChoices and never touches the PPD.
  const bool needsPaper = !mailbox && list.allItemCount() > 0;
  return SetValueToTicket(list, needsPaper ? ReadPaperChoices(ppd, pageFormat) : PaperChoices{}, mailbox, settings,
                          lock);
}

}  // namespace kq::pde::pagespde
