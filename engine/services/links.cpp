#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>

#include "engine/scene/world.h"
#include "engine/services/services.h"
#include "engine/services/services.h"

extern char** environ;

namespace engine {

bool isWebAddress(const std::string& url) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string head = lower(url.substr(0, 8));
  size_t start = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
  if (start == 0 || url.size() <= start) return false;
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
  return std::isalnum(static_cast<unsigned char>(url[start])) != 0;  // a host must follow
}

void openLink(World& world, const std::string& url) {
  Log& log = world.log();
  if (!isWebAddress(url)) {
    log.error("Refused to open the link \"" + url + "\": only http and https addresses are opened.");
    return;
  }
  Services* services = world.system<Services>();
  if (!services || !services->links) {
    log.error("No link opener to open " + url + ".");
    return;
  }
  log.info("Opening link " + url);
  if (!services->links->open(url)) log.error("Could not start the desktop's link opener.");
}

// Started with an argument list, never through a shell, so nothing in the
// address is interpreted.
bool DesktopLinkOpener::open(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  // Openers started earlier that have finished are reaped here, without
  // waiting for any that still run.
  for (auto it = started_.begin(); it != started_.end();)
    it = waitpid(*it, nullptr, WNOHANG) != 0 ? started_.erase(it) : it + 1;
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  started_.push_back(pid);
  return true;
}

}  // namespace engine
