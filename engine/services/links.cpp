#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>

#include "engine/engine.h"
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

void openLink(const std::string& url) {
  Engine& e = Engine::current();
  if (!isWebAddress(url)) {
    e.log().error("Refused to open the link \"" + url + "\": only http and https addresses are opened.");
    return;
  }
  e.log().info("Opening link " + url);
  e.services().links->open(url);
}

// Started with an argument list, never through a shell, so nothing in the
// address is interpreted.
void DesktopLinkOpener::open(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  // Openers started earlier that have finished are reaped here, without
  // waiting for any that still run.
  for (auto it = started_.begin(); it != started_.end();)
    it = waitpid(*it, nullptr, WNOHANG) != 0 ? started_.erase(it) : it + 1;
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    if (Engine* e = Engine::currentOrNull()) e->log().error("Could not start the desktop's link opener.");
    return;
  }
  started_.push_back(pid);
}

}  // namespace engine
