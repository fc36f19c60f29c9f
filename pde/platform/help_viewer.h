// The help viewer: registration of a bundle's help book, opening of a page.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pde/platform/bundle.h"

namespace kq::pde {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Registers the help book of `bundle`; 0 or a viewer status.
  virtual int RegisterBook(const Bundle& bundle) = 0;
  // Opens `page` (at `anchor` when not empty) in help book `book`; 0 or a status.
  virtual int OpenPage(std::string_view book, std::string_view page, std::string_view anchor) = 0;
};

// Records registrations and requests instead of showing anything.
class HeadlessHelpViewer : public HelpViewer {
 public:
  struct Request {
    std::string book, page, anchor;
    bool operator==(const Request&) const = default;
  };
  std::vector<std::string> registered;  // bundle identifiers
  std::vector<Request> opened;
  int status = 0;  // answered by both operations

  int RegisterBook(const Bundle& bundle) override;
  int OpenPage(std::string_view book, std::string_view page, std::string_view anchor) override;
};

}  // namespace kq::pde
