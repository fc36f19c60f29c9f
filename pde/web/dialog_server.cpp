#include "pde/web/dialog_server.h"

#include <openssl/evp.h>
#include <stdlib.h>
#include <unistd.h>

#include <httplib.h>

#include "pde/host/session/input_file.h"
#include "pde/web/access_token.h"
#include "pde/web/assets.h"
#include "pde/web/cups_actions.h"
#include "pde/web/printer_options.h"

namespace kq::pde::web {
namespace {

using nlohmann::json;

constexpr char kCookie[] = "kq_dialog";
constexpr char kTokenHeader[] = "X-KQ-Token";
// Caps request bodies at 64 KiB, applied in Routes.
constexpr size_t kMaxBody = 64 * 1024;

// The value of cookie `name` in a Cookie header, "" without it.
std::string CookieValue(const std::string& header, std::string_view name) {
  // Scans the "; "-separated pairs. With "a=1; kq_dialog=ab" it returns "ab". The pair must be
  // longer than the name with '=' right after it, so "kq_dialogx=1" does not match.
  size_t pos = 0;
  while (pos < header.size()) {
    size_t end = header.find(';', pos);
    if (end == std::string::npos) end = header.size();
    std::string_view pair(header.data() + pos, end - pos);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    pos = end + 1;
  }
  return "";
}

void SendJson(httplib::Response& res, const json& body, int status = 200) {
  res.status = status;
  // The replace handler substitutes invalid UTF-8 instead of letting dump throw.
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

std::string Base64(const std::string& bytes) {
  // Four characters per started group of 3 bytes, plus the NUL that EVP_EncodeBlock writes. For 5
  // bytes that is 4 * 2 + 1 = 9.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  // Drops the trailing NUL by keeping only the length EVP_EncodeBlock returned.
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

// A step the page may send: everything a person does in the dialog, but no
// picture (its file is the server's to choose).
bool PageMaySend(const json& step) { return step.is_object() && !step.contains("picture"); }

}  // namespace

DialogServer::DialogServer(SessionRunner& runner, host::DialogSession& session, std::string token,
                           std::string queue, std::vector<std::string> files)
    : runner_(runner),
      session_(session),
      token_(std::move(token)),
      queue_(std::move(queue)),
      files_(std::move(files)),
      panels_(session.PanelsJson()),
      server_(std::make_unique<httplib::Server>()) {}

DialogServer::~DialogServer() = default;

bool DialogServer::Bind() {
  // The port is chosen by the system on the loopback address only; a value of 0 or less means
  // binding failed.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  Routes();
  return true;
}

std::string DialogServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token_;
}

// Blocks handling requests until Stop is called.
void DialogServer::Serve() { server_->listen_after_bind(); }

void DialogServer::Stop() { server_->stop(); }

// The page itself opens with the token in its address; its files need the
// cookie; actions need the cookie and the header, and only POST.
bool DialogServer::Allowed(const std::string& method, const std::string& path, const std::string& host,
                           const std::string& cookie, const std::string& header, const std::string& query) const {
  // The Host header must name exactly this address and port; "localhost:port" is refused too.
  if (host != "127.0.0.1:" + std::to_string(port_)) return false;
  if (path == "/") return method == "GET" && TokenMatches(token_, query);
  if (!TokenMatches(token_, CookieValue(cookie, kCookie))) return false;
  // Checks the prefix: any path starting with "/api/" counts as an action.
  if (path.rfind("/api/", 0) == 0) return method == "POST" && TokenMatches(token_, header);
  return method == "GET";
}

void DialogServer::Routes() {
  httplib::Server& s = *server_;
  s.set_payload_max_length(kMaxBody);
  s.set_default_headers({{"Cache-Control", "no-store"},
                         {"X-Content-Type-Options", "nosniff"},
                         {"X-Frame-Options", "DENY"},
                         {"Referrer-Policy", "no-referrer"},
                         {"Content-Security-Policy",
                          "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'; form-action 'none'"}});
  // Runs before any route. Handled ends the request with the response set here, and Unhandled
  // passes it on to the routes.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (Allowed(req.method, req.path, req.get_header_value("Host"), req.get_header_value("Cookie"),
                req.get_header_value(kTokenHeader), req.get_param_value("token"))) {
      // A prefix match, so "application/json; charset=utf-8" passes.
      if (req.path.rfind("/api/", 0) == 0 && req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
        SendJson(res, {{"error", "actions take JSON"}}, 415);
        return httplib::Server::HandlerResponse::Handled;
      }
      return httplib::Server::HandlerResponse::Unhandled;
    }
    // Every failed check gets the same 403, whichever rule failed and whether or not the path
    // exists.
    SendJson(res, {{"error", "forbidden"}}, 403);
    return httplib::Server::HandlerResponse::Handled;
  });

  s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
    const Asset* page = FindAsset("/index.html");
    // The page's response sets the cookie that its files and actions must present. HttpOnly keeps
    // it away from page scripts, and SameSite=Strict keeps it off cross-site requests.
    res.set_header("Set-Cookie", std::string(kCookie) + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict");
    res.set_content(std::string(page->body), std::string(page->type).c_str());
  });
  // Only lower-case names ending in .js or .css reach this route, and a name with no embedded
  // asset gets 404.
  s.Get(R"(/[a-z]+\.(js|css))", [](const httplib::Request& req, httplib::Response& res) {
    const Asset* a = FindAsset(req.path);
    if (a == nullptr) return SendJson(res, {{"error", "not found"}}, 404);
    res.set_content(std::string(a->body), std::string(a->type).c_str());
  });

  // Every action: a JSON object in, a JSON object out.
  const auto action = [this](const std::string& path, std::function<json(const json&)> run) {
    server_->Post(path, [run](const httplib::Request& req, httplib::Response& res) {
      // Parsing runs without exceptions: malformed text yields a discarded value, which is
      // answered with 400.
      const json body = json::parse(req.body, nullptr, false);
      if (body.is_discarded() || !body.is_object()) return SendJson(res, {{"error", "a JSON object is expected"}}, 400);
      SendJson(res, run(body));
    });
  };
  action("/api/start", [this](const json&) {
    json reply = runner_.Current();
    json files = json::array();
    for (const std::string& f : files_) files.push_back(f.substr(f.find_last_of('/') + 1));
    return json{{"panels", panels_}, {"queue", queue_}, {"files", files}, {"reply", reply}};
  });
  action("/api/step", [this](const json& body) {
    // A missing "step" yields null, which PageMaySend refuses because it is not an object.
    const json step = body.value("step", json());
    if (!PageMaySend(step)) return json{{"refused", "not a step the page may send"}};
    return runner_.Play(step);
  });
  action("/api/picture", [this](const json& body) {
    // Uses TMPDIR when it is set and not empty, else /tmp.
    const std::string dir = getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "";
    std::string tmpl = (dir.empty() ? std::string("/tmp") : dir) + "/kq-dialog-view.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    // mkstemp creates the file with a unique name. Only that name is handed to the runner, so the
    // descriptor is closed at once.
    const int fd = mkstemp(name.data());
    if (fd < 0) return json{{"refused", "no temporary file for the picture"}};
    close(fd);
    json reply = runner_.Play({{"picture", body.value("target", json())}, {"file", name.data()}});
    std::string png;
    // The PNG is attached as Base64 only when the step was not refused and the file could be read.
    if (!reply.contains("refused") && host::ReadInputFile(name.data(), &png)) reply["png"] = Base64(png);
    // The temporary file is removed in every case once its contents are in the reply.
    unlink(name.data());
    return reply;
  });
  action("/api/options", [this](const json&) {
    return runner_.RunTask([this] {
      std::vector<std::string> skipped;
      const std::optional<host::OptionList> options = session_.PreviewOptions(&skipped);
      // PreviewOptions returning nothing means a panel refused its values.
      if (!options) return json{{"options_refused", true}};
      return json{{"options", host::FormatOptionsLine(*options)}, {"skipped", skipped}};
    });
  });
  action("/api/printer-options",
         [this](const json&) { return runner_.WhileIdle([this] { return json{{"options", PrinterOptionsJson(session_)}}; }); });
  action("/api/defaults", [this](const json&) {
    // Without a queue there is nothing to save defaults for, so the request is answered before any
    // task runs.
    if (queue_.empty()) return json{{"defaults_error", "no queue: start the dialog with --printer"}};
    return runner_.RunTask([this] {
      std::vector<std::string> kept;
      std::string error;
      // Null: the list of skipped keys is not wanted here.
      const std::optional<host::OptionList> options = session_.PreviewOptions(nullptr);
      if (!options) return json{{"defaults_error", "a panel refused its values"}};
      if (!SaveUserDefaults(queue_, *options, &kept, &error)) return json{{"defaults_error", error}};
      return json{{"saved", kept}, {"queue", queue_}};
    });
  });
  action("/api/close", [this](const json&) {
    // Asks the runner to quit; the reply still goes back to the page.
    runner_.Quit();
    return json{{"closed", true}};
  });
}

}  // namespace kq::pde::web
