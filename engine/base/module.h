#pragma once
// Shared modules that the executable opens when first needed, from its own
// folder (never the working one): what they link stays out of the start.
// A module exports one entry point returning a table whose first member is
// an int, its version, so that a module left from another build is refused
// instead of called.

#include <string>

#include "engine/base/result.h"

namespace engine {

// One module: its file beside the executable, its entry point, the version
// its table must have, and what the errors call it ("video module").
struct ModuleName {
  const char* file;
  const char* entry;
  int version;
  const char* what;
};

// <the executable's folder>/<file>.
Result<std::string> besideExecutable(const std::string& file);

// Opens the module at `path` as `name`, calls its entry point and checks
// the version of the table it returns; the module then stays loaded. The
// errors name the path and what is wrong.
Result<const void*> openModule(const std::string& path, const ModuleName& name);

// The table of the module at `path`, or of the one beside the executable.
template <typename Table>
Result<const Table*> openModuleTable(const std::string& path, const ModuleName& name) {
  auto table = openModule(path, name);
  if (!table) return Error{table.error()};
  return static_cast<const Table*>(table.value());
}
template <typename Table>
Result<const Table*> openModuleBeside(const ModuleName& name) {
  auto path = besideExecutable(name.file);
  if (!path) return Error{path.error()};
  return openModuleTable<Table>(path.value(), name);
}

}  // namespace engine
