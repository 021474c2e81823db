/*
 * Checks the rule that tells a usable network interface from the rest, without asking the machine
 * for its real interfaces. Each table row becomes a linked chain of ifaddrs nodes, whose head goes
 * to anyUsableInterface and whose answer is compared with the row's expected value. A second test
 * covers FixedReachability, which answers with the value it was last given.
 */
#include "platform/device/reachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <deque>
#include <string>
#include <vector>

namespace engine {
namespace {

// Builds the linked list getifaddrs() would hand back, from a short description.
class InterfaceList {
  public:
    struct Entry {
        const char* name;
        unsigned flags;
        int family;  // AF_UNSPEC for an entry without an address
    };

    explicit InterfaceList(const std::vector<Entry>& entries) {
        for (const Entry& entry : entries) {
            // A new node is zeroed, so an AF_UNSPEC entry keeps a null ifa_addr and the last node
            // keeps a null ifa_next, which ends the chain.
            ifaddrs& node = nodes_.emplace_back();
            node.ifa_name = const_cast<char*>(entry.name);
            node.ifa_flags = entry.flags;
            if (entry.family != AF_UNSPEC) {
                sockaddr_storage& address = addresses_.emplace_back();
                address.ss_family = static_cast<sa_family_t>(entry.family);
                // The node points into addresses_, so those elements must stay in place as well
                // while later entries are added.
                node.ifa_addr = reinterpret_cast<sockaddr*>(&address);
            }
        }
        // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
        for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].ifa_next = &nodes_[i + 1];
    }
    const ifaddrs* first() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

  private:
    std::deque<ifaddrs> nodes_;  // deque: nodes must not move once linked
    std::deque<sockaddr_storage> addresses_;
};

TEST(ReachabilityTest, OnlyAnUpNonLoopbackInterfaceWithAnIpAddressCounts) {
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    struct Case {
        std::string what;
        std::vector<InterfaceList::Entry> entries;
        bool online;
    };
    // The single-entry false rows each fail on one point, such as eth0 running but not IFF_UP. In
    // the last row just the fourth entry qualifies, so the scan must go on past the unusable ones.
    const std::vector<Case> cases = {
        {"no interfaces", {}, false},
        {"loopback only",
         {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"lo", kUp | IFF_LOOPBACK, AF_INET6}},
         false},
        {"wired link down", {{"eth0", IFF_RUNNING, AF_INET}}, false},
        {"link layer only", {{"eth0", kUp, AF_PACKET}}, false},
        {"no address", {{"tun0", kUp, AF_UNSPEC}}, false},
        {"wired IPv4", {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"eth0", kUp, AF_INET}}, true},
        {"wireless IPv6 after others",
         {{"lo", kUp | IFF_LOOPBACK, AF_INET},
          {"eth0", 0, AF_INET},
          {"wlan0", kUp, AF_PACKET},
          {"wlan0", kUp, AF_INET6}},
         true},
    };
    for (const Case& c : cases) {
        InterfaceList list(c.entries);
        EXPECT_EQ(anyUsableInterface(list.first()), c.online) << c.what;
    }
}

TEST(ReachabilityTest, FixedAnswersWhatItWasToldUntilChanged) {
    FixedReachability reach(false);
    EXPECT_FALSE(reach.online());
    reach.set(true);
    EXPECT_TRUE(reach.online());
    EXPECT_TRUE(FixedReachability(true).online());
}

}  // namespace
}  // namespace engine
