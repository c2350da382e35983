#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <string>

#include "engine/services/services.h"

namespace engine {

// Reachability from the machine's network interfaces: an interface that is
// up, not loopback, with an IPv4 or IPv6 address counts as a connection.
// Cellular-looking names (wwan, rmnet, ppp) report carrier data.
Reachability SystemNetworkStatus::reachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  Reachability best = Reachability::NotReachable;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING) || (i->ifa_flags & IFF_LOOPBACK))
      continue;
    int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    std::string name = i->ifa_name ? i->ifa_name : "";
    bool cellular = name.rfind("wwan", 0) == 0 || name.rfind("rmnet", 0) == 0 || name.rfind("ppp", 0) == 0;
    if (cellular) {
      if (best == Reachability::NotReachable) best = Reachability::CarrierData;
    } else {
      best = Reachability::LocalNetwork;
    }
  }
  freeifaddrs(list);
  return best;
}

}  // namespace engine
