// Marking of PPD choices by the dialog, with acceptance: a change the PPD's
// constraints forbid is refused and the previous choice stays marked.
#pragma once
#include <string_view>

#include <cups/ppd.h>

namespace kq::pde {

class PpdMarker {
 public:
  virtual ~PpdMarker() = default;
  // Asks to mark `choice` of option `keyword`; true when the change was made.
  virtual bool WillChangePPDOptionKeyValue(std::string_view keyword, std::string_view choice) = 0;
};

// Marks choices of an open PPD with libcups. A choice is refused when the
// option or choice does not exist, or when marking it raises the number of
// conflicts (ppdConflicts); a refused change restores the previous choice.
class CupsPpdMarker : public PpdMarker {
 public:
  explicit CupsPpdMarker(ppd_file_t* ppd) : ppd_(ppd) {}
  bool WillChangePPDOptionKeyValue(std::string_view keyword, std::string_view choice) override;

 private:
  ppd_file_t* ppd_;
};

}  // namespace kq::pde
