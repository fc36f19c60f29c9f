/*
 * Finds the ".so" files of a directory and loads each in sorted name order. It calls each file's
 * entry symbol with this API version to get the plug-in object, then hands that object its bundle
 * folder. A file that fails to load, or gives no plug-in, is reported on stderr and skipped.
 * ReportBundleProblems keeps a count for each plug-in, so every bundle problem is written only
 * once across calls.
 */
#include "pde/host/session/plugin_loader.h"

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

namespace kq::pde::host {

std::vector<LoadedPlugin> LoadPlugins(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string file = entry->d_name;
      // Only names longer than ".so" count, so a file named just ".so" is skipped.
      if (file.size() > 3 && file.compare(file.size() - 3, 3, ".so") == 0) names.push_back(file.substr(0, file.size() - 3));
    }
    closedir(dir);
  }
  // Sorting makes the load order independent of the order readdir returns.
  std::sort(names.begin(), names.end());
  std::vector<LoadedPlugin> plugins;
  for (const std::string& name : names) {
    const std::string path = directory + "/" + name + ".so";
    // Lazy binding: a plug-in's calls into its libraries are bound when first made.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
      fprintf(stderr, "pde-host: cannot load %s: %s\n", path.c_str(), dlerror());
      continue;
    }
    auto entry = reinterpret_cast<api::PluginEntry>(dlsym(handle, api::kPluginEntrySymbol));
    api::Plugin* principal = entry != nullptr ? entry(api::kPluginApiVersion) : nullptr;
    if (principal == nullptr) {
      fprintf(stderr, "pde-host: %s is not a plug-in of this dialog\n", path.c_str());
      // The handle is closed only on failure; a loaded plug-in keeps its handle in LoadedPlugin.
      dlclose(handle);
      continue;
    }
    LoadedPlugin p;
    p.name = name;
    p.bundle = std::make_unique<FileBundle>(directory + "/" + name + ".bundle");
    p.principal = principal;
    p.handle = handle;
    principal->initWithBundle(p.bundle.get());
    plugins.push_back(std::move(p));
  }
  return plugins;
}

void ReportBundleProblems(std::vector<LoadedPlugin>& plugins, FILE* err) {
  for (LoadedPlugin& p : plugins) {
    const std::vector<BundleProblem>& problems = p.bundle->Problems();
    for (; p.problemsReported < problems.size(); ++p.problemsReported) {
      const BundleProblem& b = problems[p.problemsReported];
      // The plug-in's name stands in for the bundle's location when the bundle has none.
      fprintf(err, "pde-host: warning: %s/%s line %d: %s\n", p.bundle->Location().value_or(p.name).c_str(),
              b.file.c_str(), b.line, b.reason.c_str());
    }
  }
}

}  // namespace kq::pde::host
