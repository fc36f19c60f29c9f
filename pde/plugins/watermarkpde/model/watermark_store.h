// The named watermarks of one printer, kept in the current user's
// preferences as eighteen parallel lists of texts, one per field, each under
// the printer's identifier followed by the field's key. Element k of every
// list belongs to watermark k, in the order of the panel's list (newest
// last); reals are written as "%f", integers as "%d".
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "pde/platform/preferences.h"
#include "pde/plugins/watermarkpde/model/watermark_record.h"

namespace kq::pde::watermarkpde {

class WatermarkStore {
 public:
  // Reads the store of `printerId`. A missing list reads as empty. A damaged
  // store never fails: lists of unequal length are read up to the shortest,
  // entries past the 32nd, entries with an unreadable field and later
  // entries with a name already read are dropped, each with a warning line
  // on standard error. Nothing is written back until Save.
  static WatermarkStore Load(const Preferences& preferences, std::string_view printerId);

  // Writes all eighteen lists; true when every list was stored.
  bool Save(Preferences& preferences, std::string_view printerId) const;

  const std::vector<WatermarkRecord>& Records() const { return records_; }
  size_t Size() const { return records_.size(); }
  bool IsFull() const { return records_.size() >= kMaxWatermarks; }

  // Position of the watermark named `name` (exact comparison), other than
  // `except`; nothing when there is none.
  std::optional<size_t> FindName(std::string_view name, std::optional<size_t> except = std::nullopt) const;

  // Stores a watermark the editor confirmed, in new mode (`edited` empty) or
  // edit mode (`edited` the position of the watermark being edited). A
  // watermark of the same name, other than the edited one, takes the new
  // values and the edited one is removed; otherwise the edited one takes
  // them, or, in new mode, the watermark is appended. Answers the position
  // that holds the values afterwards; nothing, and no change, when a new
  // watermark would be the 33rd, the edited position does not exist, or
  // the record is not whole.
  std::optional<size_t> Put(WatermarkRecord record, std::optional<size_t> edited = std::nullopt);

  // Removes watermark `index`; later ones move down. False when there is none.
  bool Remove(size_t index);

 private:
  std::vector<WatermarkRecord> records_;
};

}  // namespace kq::pde::watermarkpde
