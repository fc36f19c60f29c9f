/*
 * Writes pde-host's three kinds of result: the panel list, the options line, and the JSON result
 * document. The last two take their options from the same helper. That helper names on `err` every
 * key left out of the options.
 */
#include "pde/host/script/output.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq::pde::script {
namespace {

// session.JobOptions is empty until the job is printed, so nothing is reported as skipped then.
host::OptionList JobOptions(const host::DialogSession& session, FILE* err) {
  std::vector<std::string> skipped;
  host::OptionList options = session.JobOptions(&skipped);
  for (const std::string& key : skipped) fprintf(err, "pde-host: %s cannot travel in an options line; left out\n", key.c_str());
  return options;
}

}  // namespace

void PrintPanelList(const host::DialogSession& session, FILE* out) {
  for (const host::OfferedPanel& p : session.Panels())
    fprintf(out, "%s\t%s\t%s\n", p.kind.c_str(), p.name.c_str(), p.plugin.c_str());
}

void PrintOptionsLine(const host::DialogSession& session, FILE* out, FILE* err) {
  // An unprinted job writes nothing to `out`, not even a newline.
  if (!session.Printed()) return;
  const std::string line = host::FormatOptionsLine(JobOptions(session, err));
  fprintf(out, "%s\n", line.c_str());
}

void PrintResultDocument(const host::DialogSession& session, FILE* out, FILE* err) {
  nlohmann::json doc;
  doc["printed"] = session.Printed();
  doc["options"] = nlohmann::json::object();
  for (const auto& [k, v] : JobOptions(session, err)) doc["options"][k] = v;
  doc["ppd"] = nlohmann::json::object();
  for (const auto& [k, v] : session.MarkedChoices()) doc["ppd"][k] = v;
  doc["panels"] = session.PanelsJson();
  doc["events"] = session.Events();
  // Invalid UTF-8 in any string is replaced rather than making dump throw.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  fprintf(out, "%s\n", text.c_str());
}

}  // namespace kq::pde::script
