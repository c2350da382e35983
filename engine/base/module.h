#pragma once
// Shared modules that the executable opens when first needed, from its own
// folder (never the working one): what they link stays out of the start.
// A module exports one entry point returning a table that starts with a
// ModuleStamp: its version and the layout of the types it passes, so that
// a module left from another build is refused instead of called.

#include <cstdint>
#include <string>

#include "engine/base/result.h"

namespace engine {

// Every table's first member.
struct ModuleStamp {
  int version;
  uint64_t layout;
};

// The sizes and alignments of `Types`, folded into one number (FNV-1a):
// headers or a standard library changed since the module was built give
// another one, though nobody raised the version.
template <typename... Types>
constexpr uint64_t layoutOf() {
  uint64_t h = 14695981039346656037ull;
  for (uint64_t n : {uint64_t{sizeof(Types)}..., uint64_t{alignof(Types)}...}) {
    h ^= n;
    h *= 1099511628211ull;
  }
  return h;
}

// One module: its file beside the executable, its entry point, the stamp
// its table must have, and what the errors call it ("video module").
struct ModuleName {
  const char* file;
  const char* entry;
  int version;
  uint64_t layout;
  const char* what;
  constexpr ModuleStamp stamp() const { return {version, layout}; }
};

// <the executable's folder>/<file>.
Result<std::string> besideExecutable(const std::string& file);

// Opens the module at `path` as `name`, calls its entry point and checks
// the stamp of the table it returns; the module then stays loaded. The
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
