// The page's server: 127.0.0.1 only, a free port, the embedded assets and
// the dialog's actions. Every request must carry the run's token (the
// opening address once, then its cookie, and for actions also its header)
// and name 127.0.0.1 and the port as its Host, so neither another local
// user nor a web site reached through a rebound name can drive the dialog.
// Actions are POST requests with JSON bodies of bounded size.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pde/web/session_runner.h"

namespace httplib {
class Server;
}

namespace kq::pde::web {

class DialogServer {
 public:
  // `queue`: where Print and "Save as my defaults" go ("" for none);
  // `files`: the job's documents, named on the page.
  // Only the session thread (through the runner) touches `session`.
  DialogServer(SessionRunner& runner, host::DialogSession& session, std::string token, std::string queue,
               std::vector<std::string> files);
  ~DialogServer();
  DialogServer(const DialogServer&) = delete;
  DialogServer& operator=(const DialogServer&) = delete;

  // Binds 127.0.0.1 at a port the system chooses; false when it cannot.
  bool Bind();
  // The page's opening address, with the token.
  std::string Url() const;
  // Answers requests until Stop.
  void Serve();
  void Stop();

 private:
  void Routes();
  bool Allowed(const std::string& method, const std::string& path, const std::string& host,
               const std::string& cookie, const std::string& header, const std::string& query) const;

  SessionRunner& runner_;
  host::DialogSession& session_;
  std::string token_;
  std::string queue_;
  std::vector<std::string> files_;
  nlohmann::json panels_;
  int port_ = 0;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace kq::pde::web
