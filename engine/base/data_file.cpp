/*
 * Resolves names within a data folder, reads whole files with a size limit, and replaces files
 * through a temporary one. dataFilePath only checks the name and does not open anything;
 * readDataFile and replaceFile take a path as it is, so callers with a relative name resolve it
 * first.
 */
#include "engine/base/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Whether `path` is `folder` itself or lies below it; both are normalised.
bool inside(const fs::path& folder, const fs::path& path) {
  // Compares whole path elements rather than characters, so "/data2/x" does not count as inside
  // "/data".
  auto f = folder.begin(), p = path.begin();
  for (; f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the trailing "" of "dir/"
    if (p == path.end() || *f != *p) return false;
  }
  return true;
}

}  // namespace

Result<std::string> dataFilePath(const std::string& folder, std::string_view name) {
  const std::string shown(name);
  if (name.empty()) return Error{"a data file name is empty"};
  // The system calls take C strings, which would end at the NUL and open a different name from the
  // one checked.
  if (name.find('\0') != std::string_view::npos) return Error{"data file name '" + shown + "' holds a NUL byte"};
  fs::path relative(shown);
  if (relative.is_absolute()) return Error{folder + "/" + shown + ": refused: the name must be relative to " + folder};
  fs::path base = fs::path(folder.empty() ? "." : folder);
  std::string path = (base / relative).string();
  std::error_code ec;
  fs::path absBase = fs::absolute(base, ec).lexically_normal();
  if (ec) return Error{path + ": cannot be resolved (" + ec.message() + ")"};
  // Normalising removes the ".." elements before the comparison: "../x" under "/data/sounds"
  // becomes "/data/x", which differs at "sounds" and is refused.
  fs::path joined = (absBase / relative).lexically_normal();
  if (!inside(absBase, joined)) return Error{path + ": refused: it leads out of " + folder};
  return path;
}

Result<std::string> readDataFile(const std::string& path, size_t maxBytes) {
  // Non-blocking, so that a pipe without a writer cannot hold the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Error{path + ": cannot be read (" + std::strerror(errno) + ")"};
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks the open descriptor, not the path, so the type and size belong to the very file that is
  // read below.
  if (::fstat(fd, &st) != 0) return Error{path + ": cannot be read (" + std::strerror(errno) + ")"};
  if (!S_ISREG(st.st_mode)) return Error{path + ": cannot be read (not a regular file)"};
  if (static_cast<uint64_t>(st.st_size) > maxBytes)
    return Error{path + ": too big (" + std::to_string(st.st_size) + " bytes; at most " + std::to_string(maxBytes) +
                 ")"};
  std::string bytes;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // A file that grows while read is cut at the size it had when opened.
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error{path + ": cannot be read (" + std::strerror(errno) + ")"};
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  // Drops the unfilled tail when the file became shorter while it was being read.
  bytes.resize(got);
  return bytes;
}

Status replaceFile(const std::string& path, std::string_view bytes) {
  fs::path target(path);
  // The temporary file sits in the target's folder because rename cannot move a file across file
  // systems.
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  if (target.parent_path().empty()) temp = "." + target.filename().string() + ".XXXXXX";
  // mkstemp writes the chosen name back into `temp`, which the unlink and the rename then use.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Error{path + ": cannot write the file (" + std::strerror(errno) + ")"};
  const auto failed = [&](const char* step, int err) {
    ::unlink(temp.c_str());
    return Error{path + ": cannot write the file (" + step + ": " + std::strerror(err) + ")"};
  };
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so a full disk is reported instead.
      int err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return failed("write", err);
    }
    done += static_cast<size_t>(n);
  }
  // mkstemp creates the file readable by its owner only, hence the chmod. The sync comes before
  // the rename so that the data reaches the disk before it takes over the target's name.
  if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) {
    // Saved first, since close may overwrite errno.
    int err = errno;
    ::close(fd);
    return failed("sync", err);
  }
  if (::close(fd) != 0) return failed("close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return failed("rename", errno);
  return success();
}

}  // namespace engine
