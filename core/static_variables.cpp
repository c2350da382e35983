/*
 * Builds a table of pointers from the macro list and walks it to restore launch values, so a field
 * added to the list needs no change here.
 */
#include "core/static_variables.h"

namespace game {

namespace {
using Field = StaticVariables::Field;
// The pointer's type picks the overload, and the null one later tells numbers from flags.
constexpr Field fieldOf(const char* name, int32_t* number, int32_t launch) { return {name, number, nullptr, launch}; }
constexpr Field fieldOf(const char* name, bool* flag, bool launch) { return {name, nullptr, flag, launch ? 1 : 0}; }
}  // namespace

std::span<const Field> StaticVariables::fields() {
#define ROOSTER_STATIC_FIELD(type, name, launch) fieldOf(#name, &StaticVariables::name, launch),
  static const Field all[] = {ROOSTER_STATIC_VARIABLES(ROOSTER_STATIC_FIELD)};
#undef ROOSTER_STATIC_FIELD
  return all;
}

void StaticVariables::restoreLaunchValues() {
  for (const Field& f : fields()) {
    if (f.number) *f.number = f.launch;
    else *f.flag = f.launch != 0;
  }
}

}  // namespace game
