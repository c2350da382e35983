// A store file from bytes: opened, written and closed; a refused file must
// keep every byte.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/prefs/prefs_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(fuzzing::asText(data, size));
  const std::string path = fuzzing::writeScratch("prefs.db", bytes);
  // Every input reuses one path, so database side files left by an earlier input go first;
  // otherwise they could be applied to these bytes.
  for (const char* side : {"-wal", "-shm", "-journal"}) std::filesystem::remove(path + side);
  {
    // The inner scope closes the store before the file is read back for the comparison below.
    auto store = engine::PrefsStore::openFile(path);
    if (store.ok()) {
      auto& s = *store.value();
      for (auto& [key, value] : s.entries()) (void)key;
      s.setInt("ToatlEarning", s.getInt("ToatlEarning") + 1);
      s.setString("v", "fuzz");
      // An accepted file may change, so the comparison is skipped.
      return 0;
    }
  }
  std::ifstream in(path, std::ios::binary);
  std::string after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (after != bytes) {
    std::fprintf(stderr, "a refused store file was changed\n");
    std::abort();
  }
  return 0;
}
