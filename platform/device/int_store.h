#pragma once
// The device's store of named integers, kept as one small JSON object on disk. A damaged or
// unwritable file must never stop a child from playing: it reads as "no value", is reported
// once, and the next successful save replaces it.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/device/log.h"

namespace engine {

class IntStore {
  public:
    IntStore(std::filesystem::path file, Log& log);
    virtual ~IntStore() = default;

    // $XDG_DATA_HOME/juicemaker/prefs.json, else $HOME/.local/share/juicemaker/prefs.json.
    static std::filesystem::path defaultPath();

    virtual std::optional<int> get(const std::string& key);
    int getOr(const std::string& key, int fallback);

    // Keeps the value for this run and saves every value atomically. False when the save failed
    // (the reason is in the log); the file on disk is then exactly as it was.
    virtual bool set(const std::string& key, int value);

    const std::filesystem::path& path() const { return file_; }

    // Hears every set, saved or not, so the runner can trace it.
    std::function<void(const std::string& key, int value)> onSet;

  private:
    void loadOnce();
    bool save();

    std::filesystem::path file_;
    Log& log_;
    bool loaded_ = false;
    std::map<std::string, int> values_;
};

// The browser's store: one localStorage entry per name ("juicemaker.<name>"), so that values
// survive reloads and new versions of the site. A browser that refuses its storage (private
// modes, a full quota) leaves the values in memory for this visit, and the log says so once.
class PageIntStore : public IntStore {
  public:
    explicit PageIntStore(Log& log);
    std::optional<int> get(const std::string& key) override;
    bool set(const std::string& key, int value) override;

  private:
    void refused(const std::string& why);

    Log& pageLog_;
    std::map<std::string, std::optional<int>> known_;
    bool refusedOnce_ = false;
};

}  // namespace engine
