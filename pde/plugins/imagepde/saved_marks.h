// PPD marks kept when a window opens, so that its Cancel can put them back.
#pragma once
#include <cups/ppd.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pde/framework/controls/control_owner.h"
#include "pde/framework/controls/static_text.h"

namespace kq::pde::imagepde {

class SavedMarks {
 public:
  // Keeps the marked choice of each keyword the PPD has.
  void Save(ppd_file_t* ppd, std::span<const std::string> keywords);
  // Marks again, through the owner's host, every kept choice that is no
  // longer marked.
  void Restore(ControlOwner* owner) const;

 private:
  std::vector<std::pair<std::string, std::string>> marks_;
};

// A label that titles a PPD option with the option's text and a colon.
class OptionTitleLabel : public StaticTextEditControlEMF {
 public:
  void CreateControl(api::Widget* widget, const char* keyword);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  api::ControlView View() const override;

 private:
  std::string keyword_;
};

}  // namespace kq::pde::imagepde
