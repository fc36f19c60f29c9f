// The buttons the image options windows share: each calls one operation of
// its window.
#pragma once
#include <functional>

#include "pde/framework/controls/static_text.h"

namespace kq::pde::imagepde {

class ActionButton : public BaseButtonEMF {
 public:
  explicit ActionButton(std::function<void()> action) : action_(std::move(action)) {}
  bool UIEventHandler() override {
    if (action_) action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

}  // namespace kq::pde::imagepde
