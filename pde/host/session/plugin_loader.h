// Loading the plug-ins of a directory: each "<name>.so" with its bundle
// folder "<name>.bundle" beside it.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pde/api/plugin.h"
#include "pde/platform/bundle.h"

namespace kq::pde::host {

struct LoadedPlugin {
  std::string name;  // the file name without ".so"
  std::unique_ptr<FileBundle> bundle;
  api::Plugin* principal = nullptr;
  void* handle = nullptr;
  size_t problemsReported = 0;
};

// Loads every plug-in of `directory` in name order. A file that cannot be
// loaded or has no entry point is skipped with a line on stderr; a missing
// directory gives none.
std::vector<LoadedPlugin> LoadPlugins(const std::string& directory);

// Writes to `err` one warning per problem of a plug-in's bundle (a string
// table or interface description that cannot be read) not written before,
// naming the file and line.
void ReportBundleProblems(std::vector<LoadedPlugin>& plugins, FILE* err);

}  // namespace kq::pde::host
