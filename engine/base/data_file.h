#pragma once
// Data files (scenes, templates, build lists, animators, materials, clips):
// named relative to a data folder, and read only when they stay inside it,
// are regular files and are no bigger than a data file may be.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

// Bytes one data file may hold; the largest scene is about 110 KB.
constexpr size_t kMaxDataFileBytes = 8u << 20;

// `folder`/`name`, or an error when `name` is empty, absolute, or leads out
// of `folder` through "..". Links inside the folder are its owner's choice
// (the fixtures share the game's templates that way) and are followed.
Result<std::string> dataFilePath(const std::string& folder, std::string_view name);

// The whole file. Refuses what is not a regular file (devices, pipes,
// folders) and files above `maxBytes`; the error names the file.
Result<std::string> readDataFile(const std::string& path, size_t maxBytes = kMaxDataFileBytes);

// Writes `bytes` to a new file in the same folder and renames it over
// `path` only when every write and the close succeeded, so that a full disk
// leaves no truncated file behind; the error says why.
Status replaceFile(const std::string& path, std::string_view bytes);

}  // namespace engine
