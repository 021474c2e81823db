#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/device/reachability.h"

namespace engine {

bool anyUsableInterface(const ifaddrs* first) {
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const sa_family_t family = entry->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) return true;
    }
    return false;
}

bool SystemReachability::online() {
    ifaddrs* list = nullptr;
    // Without an answer from the system, offline is the safe guess: it only skips an ad.
    if (::getifaddrs(&list) != 0) return false;
    const bool usable = anyUsableInterface(list);
    ::freeifaddrs(list);
    return usable;
}

}  // namespace engine
