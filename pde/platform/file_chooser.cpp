/*
 * Answers open-file sheets from a queue in headless runs.
 */
#include "pde/platform/file_chooser.h"

namespace kq::pde {

std::optional<std::string> HeadlessFileChooser::ChooseFile(const FileChooserRequest& request) {
  // Every request is recorded, cancelled ones included; an empty queued answer also cancels.
  asked.push_back(request);
  if (answers.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace kq::pde
