#pragma once
// Opening a web page in the system browser. The addresses come from build settings, but the
// opener is an outside program, so anything that is not plainly a web address is refused before
// it could be read as a file, a scheme handler or an option.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/log.h"

namespace engine {

// http:// or https:// (any case), a non-empty host, and no spaces or control characters.
bool isWebAddress(std::string_view url);

// The address in quotes with control characters, quotes and backslashes escaped, so that a
// refused address with odd characters still reads as one value in the log.
std::string quotedAddress(std::string_view url);
// The log line of an opener that refused an address.
std::string refusalLine(std::string_view url);

// A page that ships with the game, named by its file alone ("privacy.html"): letters, digits,
// '-' and '_', then ".html". Such a name is never read as an address of somewhere else.
bool isShippedPage(std::string_view name);
// The file: address of a file, each byte outside the unreserved set and '/' percent-encoded.
std::string fileAddress(const std::filesystem::path& absolute);

class Browser {
  public:
    virtual ~Browser() = default;
    // A web address, or the name of a page shipped with the game. False when the page was not
    // opened; the reason is in the log.
    virtual bool open(const std::string& url) = 0;

    // Where the pages shipped with the game lie on this device (the installed copy of the
    // content); none found: the page is not opened.
    std::function<std::optional<std::filesystem::path>(const std::string& name)> findShippedPage;

  protected:
    // The address to open for `url`: a web address as it is, a shipped page as the file: address
    // of its copy; "" (said in the log) for anything else.
    std::string addressFor(const std::string& url, Log& log) const;
};

// Starts the desktop's opener (xdg-open, found in an absolute folder of PATH, never in the
// current one) as a child process with the address as its only argument, never through a
// shell, and reaps it on a thread of its own so the game never waits for it.
class SystemBrowser : public Browser {
  public:
    explicit SystemBrowser(Log& log, std::string opener = "xdg-open");
    bool open(const std::string& url) override;

  private:
    Log& log_;
    std::string opener_;
};

// For headless runs and tests: remembers the pages instead of showing them.
class RecordingBrowser : public Browser {
  public:
    explicit RecordingBrowser(Log& log);
    bool open(const std::string& url) override;

    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }

    // Hears every page opened, for the trace.
    std::function<void(const std::string&)> onOpen;

  private:
    Log& log_;
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

// In a page: a new tab with window.open(url, "_blank", "noopener"), so the page opened gets no
// handle on the game's page. Addresses are checked as the desktop opener checks them; a shipped
// page is the site's own copy, beside the game's page, so it opens offline too.
class PageBrowser : public Browser {
  public:
    explicit PageBrowser(Log& log);
    bool open(const std::string& url) override;

  private:
    Log& log_;
};

}  // namespace engine
