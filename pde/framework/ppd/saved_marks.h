// PPD marks kept when a window opens, so that its Cancel can put them back.
#pragma once
#include <cups/ppd.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pde/api/host_callback.h"

namespace kq::pde {

class SavedPPDMarks {
 public:
  // Keeps the marked choice of each of `keywords` that `ppd` has.
  void Save(ppd_file_t* ppd, std::span<const std::string> keywords);
  // Marks again every kept choice that is no longer marked: through `host`,
  // or in `ppd` itself without a host.
  void Restore(ppd_file_t* ppd, api::HostCallback* host) const;
  void Clear() { marks_.clear(); }

 private:
  std::vector<std::pair<std::string, std::string>> marks_;
};

}  // namespace kq::pde
