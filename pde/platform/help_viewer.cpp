/*
 * Headless help viewer: each call appends what was asked to a public vector for later inspection
 * and answers with the configured `status`.
 */
#include "pde/platform/help_viewer.h"

namespace kq::pde {

int HeadlessHelpViewer::RegisterBook(const Bundle& bundle) {
  registered.push_back(bundle.Identifier());
  return status;
}

int HeadlessHelpViewer::OpenPage(std::string_view book, std::string_view page, std::string_view anchor) {
  opened.push_back({std::string(book), std::string(page), std::string(anchor)});
  return status;
}

}  // namespace kq::pde
