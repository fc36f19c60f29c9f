/*
 * Asks the host's file chooser for a file of the record's types. A non-empty path within
 * maxPathBytes is kept and shown in the record's label, then FileChosen and the change reactions
 * run.
 */
#include "pde/framework/controls/file_chooser_button.h"

namespace kq::pde {

void FileChooserButtonEMF::CreateControl(api::Widget* widget, const char* titleKey, const FileChooserIniData* ini) {
  BaseButtonEMF::CreateControl(widget, titleKey);
  if (ini != nullptr) ini_ = *ini;
}

bool FileChooserButtonEMF::UIEventHandler() {
  FileChooser* chooser = Services().fileChooser;
  if (chooser == nullptr || !ini_) return true;
  FileChooserRequest request;
  for (const char* type : ini_->fileTypes) request.fileTypes.emplace_back(type);
  const std::optional<std::string> path = chooser->ChooseFile(request);
  // Any other outcome leaves path_ and the label unchanged, yet the event still counts as handled.
  if (!path || path->empty() || path->size() > ini_->maxPathBytes) return true;
  path_ = *path;
  if (ini_->pathLabel != 0 && ctrlParentPanelPtr != nullptr) {
    if (BaseControlEMF* label = ctrlParentPanelPtr->GetPanelControl(ini_->pathLabel))
      label->SetExternalValueToUI(path_.data(), path_.size());
  }
  FileChosen(path_);
  RunReactions();
  return true;
}

}  // namespace kq::pde
