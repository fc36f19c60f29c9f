// A button that opens the open-file sheet in the user's home folder with
// the record's file types. A chosen path shorter than the record's limit
// becomes the button's path, is shown in the record's label, and the
// change reactions run; a longer path or a cancelled sheet changes nothing.
#pragma once
#include <optional>
#include <string>

#include "pde/framework/controls/static_text.h"

namespace kq::pde {

class FileChooserButtonEMF : public BaseButtonEMF {
 public:
  void CreateControl(api::Widget* widget, const char* titleKey, const FileChooserIniData* ini);
  bool UIEventHandler() override;
  // The path chosen last ("" before any).
  const std::string& ChosenPath() const { return path_; }

 protected:
  // Runs after a path was taken; plug-ins add what the path means to them.
  virtual void FileChosen(const std::string& path) { (void)path; }

 private:
  std::optional<FileChooserIniData> ini_;
  std::string path_;
};

}  // namespace kq::pde
