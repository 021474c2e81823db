#pragma once
// Whether the device has any internet access at all. The game only needs a yes or no before it
// asks for a full-screen advertisement, so any usable network interface counts.
struct ifaddrs;

namespace engine {

class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual bool online() = 0;
};

// True when some interface other than loopback is up and carries an IPv4 or IPv6 address.
bool anyUsableInterface(const ifaddrs* first);

// Asks the operating system each time, since a tablet's network comes and goes while it plays.
class SystemReachability : public Reachability {
  public:
    bool online() override;
};

// For --online / --offline and for tests.
class FixedReachability : public Reachability {
  public:
    explicit FixedReachability(bool online) : online_(online) {}
    bool online() override { return online_; }
    void set(bool online) { online_ = online; }

  private:
    bool online_;
};

// The browser's word: navigator.onLine, kept up to date by its online and offline events.
class PageReachability : public Reachability {
  public:
    PageReachability();
    bool online() override;
};

}  // namespace engine
