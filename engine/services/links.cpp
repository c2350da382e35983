/*
 * Decides which addresses count as web links and hands accepted ones to the desktop. openLink
 * checks the address first, then looks up the world's link opener, logging an error wherever it
 * stops. DesktopLinkOpener starts a separate program and returns without waiting for it to finish.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>
#include <string>

#include "engine/scene/world.h"
#include "engine/services/services.h"
#include "engine/services/services.h"

extern char** environ;

namespace engine {

namespace {

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
// strchr also finds the terminating zero, so a zero byte has to be excluded separately.
bool isSubDelim(unsigned char c) { return std::strchr("!$&'()*+,;=", c) != nullptr && c != 0; }
bool isHex(unsigned char c) { return std::isxdigit(c) != 0; }

// Printable ASCII that passes `allowed`, or a whole percent escape.
bool onlyUriCharacters(std::string_view s, bool (*allowed)(unsigned char)) {
  for (size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c == '%') {
      // Both digits must be present: "a%20" passes, while "a%2" has i = 1 and size 3 and is
      // refused.
      if (i + 2 >= s.size()) return false;
      if (!isHex(static_cast<unsigned char>(s[i + 1])) || !isHex(static_cast<unsigned char>(s[i + 2]))) return false;
      i += 2;
    } else if (c >= 0x80 || !allowed(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool isWebAddress(const std::string& url) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string head = lower(url.substr(0, 8));
  size_t start = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
  if (start == 0) return false;
  std::string_view rest(url);
  rest.remove_prefix(start);
  size_t end = rest.find_first_of("/?#");
  // Without a path, query or fragment, `end` is npos and the authority is all that remains.
  std::string_view authority = rest.substr(0, end);
  std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  // User info ("name@") makes what is shown before it look like the host.
  if (authority.find('@') != std::string_view::npos) return false;

  std::string_view host = authority, port;
  // A bracketed IPv6 address contains colons itself, so the port is looked for only after the
  // bracket. For "[::1]:80", close is 4, the host is "::1" and the port is "80".
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos || close < 2) return false;
    host = authority.substr(1, close - 1);
    for (char c : host)
      if (!isHex(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    if (host.find(':') == std::string_view::npos) return false;
    std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    port = after.empty() ? after : after.substr(1);
  } else {
    // Splits at the first colon; in "a:b:80" the port becomes "b:80" and fails the digit test
    // below.
    size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1);
    if (host.empty() || !std::isalnum(static_cast<unsigned char>(host.front()))) return false;
    if (!onlyUriCharacters(host, [](unsigned char c) { return isUnreserved(c) || isSubDelim(c); })) return false;
  }
  // An empty port passes, as in "example.com:".
  if (port.size() > 5) return false;
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return onlyUriCharacters(tail, [](unsigned char c) {
    return isUnreserved(c) || isSubDelim(c) || std::strchr(":/?#[]@", c) != nullptr;
  });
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
  pid_t pid = 0;
  // Success means the program was started; how it ends is not reported to the caller.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // Reaped as soon as it ends, by a thread waiting for exactly that child
  // (a SIGCHLD handler would take the children of others in the process).
  std::thread([pid] {
    // A signal can interrupt the wait before the child has ended, so it is retried; any other
    // failure ends the loop. The pid is captured by value because this detached thread may outlive
    // the call.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
