// Runs pde-host on the image options plug-in as a user runs it and reads
// its JSON result.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace imagetest {

namespace fs = std::filesystem;
using nlohmann::json;

inline const std::string kSamplePpd = KQ_SOURCE_DIR "/examples/ppd/kq-c7200-image.ppd";

inline std::string Fixture(const std::string& name) { return KQ_FIXTURES_DIR "/ppd/" + name; }

class TempDir {
 public:
  TempDir() {
    std::string t = (fs::temp_directory_path() / "kqimage.XXXXXX").string();
    if (mkdtemp(t.data()) != nullptr) path_ = t;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct HostRun {
  int status = -1;
  json doc;
  std::string err;

  // Events of one kind ("window", "alert", "refused", ...), in order.
  std::vector<json> Events(const std::string& kind) const {
    std::vector<json> found;
    if (!doc.contains("events")) return found;
    for (const json& e : doc["events"]) {
      if (e.contains(kind)) found.push_back(e);
    }
    return found;
  }
  // The control with `tag` in the `n`th shown window (from 0).
  json Control(size_t n, int tag) const {
    const std::vector<json> shown = Events("window");
    if (n >= shown.size()) return json();
    for (const json& c : shown[n]["controls"]) {
      if (c["tag"] == tag) return c;
    }
    return json();
  }
  std::string Option(const std::string& key) const {
    if (!doc.contains("options") || !doc["options"].contains(key)) return "";
    return doc["options"][key].get<std::string>();
  }
  std::string Marked(const std::string& keyword) const {
    if (!doc.contains("ppd") || !doc["ppd"].contains(keyword)) return "";
    return doc["ppd"][keyword].get<std::string>();
  }
};

// Runs the script on `ppd`; `settings` (a CUPS options string) when not empty.
inline HostRun Host(const std::string& ppd, const std::string& script, const std::string& settings = "") {
  TempDir dir;
  std::string command = std::string(KQ_PDE_HOST) + " --json --plugins " + Quote(KQ_PLUGIN_DIR) + " --ppd " +
                        Quote(ppd) + " --script " + Quote(dir.Write("script.jsonl", script));
  if (!settings.empty()) command += " --settings " + Quote(dir.Write("settings.txt", settings));
  command += " 2>" + Quote(dir.Path("err"));
  HostRun r;
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  std::stringstream err;
  err << std::ifstream(dir.Path("err")).rdbuf();
  r.err = err.str();
  // A bundle problem (a layout or string table that cannot be read) fails
  // every test of the plug-in.
  EXPECT_EQ(r.err.find("pde-host: warning:"), std::string::npos) << r.err;
  r.doc = json::parse(out, nullptr, false);
  return r;
}

}  // namespace imagetest
