#pragma once
// The device's store of named integers, kept as one small JSON object on disk. Whatever is at
// the path, a child must be able to play, and no stored value may be lost:
// - no file yet: no values, nothing said; the first save creates it.
// - a value that is not an integer (a string, 1.5, 1e400, out of range) or not JSON at all
//   (NaN, Infinity, a typo): that value is damaged and reads as "no value"; the others are used.
//   Reported once, naming the file and the key.
// - broken text around the values (cut short, a missing comma or quote, a stray line): every
//   member that can still be read is used. A file whose text is broken is read line by line,
//   so a member on its own intact line is never lost to damage on another one. Reported once,
//   naming the byte.
// - a file that cannot be read (permission, I/O error), is too large, or holds no member of a
//   JSON object at all: reported once, no values. Neither case is written over silently: before the
//   first save replaces it, the file is kept as "<name>.damaged" ("<name>.damaged-2" and on if
//   taken), and the log says so; if it cannot be kept aside, the run plays on without saving.
// - an empty file holds nothing to lose: reported, and the next save replaces it.
// - a symbolic link is followed: its target is read, and saves replace the target (beside
//   it, atomically); the link stays a link.
// - a directory, FIFO, socket or device at the path is never opened for reading nor replaced:
//   reported when first read, the run plays with no values, and every set says it was not
//   saved.
// Saves are atomic (a kill at any moment leaves the old file or the new one), never write more
// than the reader accepts, and the first of a run cleans up the temporary files an interrupted
// save of ours left behind.
// With no path at all (no home to keep it in) the values hold for this run only, and the log says
// so once.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/log.h"

namespace engine {

class IntStore {
  public:
    IntStore(std::filesystem::path file, Log& log);
    virtual ~IntStore() = default;

    // <user data folder>/juicemaker/prefs.json (see data_folder.h); empty when there is none.
    static std::filesystem::path defaultPath();
    // Nowhere to keep the values: they hold for this run, `why` is logged at the first read and
    // no set touches the disk.
    static std::unique_ptr<IntStore> nowhere(std::string why, Log& log);
    // The store at defaultPath(), or one kept nowhere that says why.
    static std::unique_ptr<IntStore> atDefaultPath(Log& log);

    virtual std::optional<int> get(const std::string& key);
    int getOr(const std::string& key, int fallback);

    // Keeps the value for this run and saves every value atomically. False when the save failed
    // (the reason is in the log); the file on disk is then exactly as it was.
    virtual bool set(const std::string& key, int value);

    const std::filesystem::path& path() const { return file_; }

    // Hears every set, saved or not, so the runner can trace it.
    std::function<void(const std::string& key, int value)> onSet;

    // A store of a few integers is a few dozen bytes; a file larger than this is not ours, and
    // a save that would write one is refused, so that what is written can be read back.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    struct Damage {
        std::string key;
        std::string why;  // "a string, not an integer", "out of the integer range", ...
    };
    struct Parsed {
        std::map<std::string, int> values;  // every usable value
        std::vector<Damage> damaged;        // values that are not usable integers, in file order
        // Where the text around the values is broken ("unreadable text at byte 12: ..."), in
        // file order; the values read around it are kept.
        std::vector<std::string> broken;
        std::string unusable;  // non-empty: why the whole text is unusable (then no values)
        bool damagedAtAll() const {
            return !unusable.empty() || !damaged.empty() || !broken.empty();
        }
    };

    // The reader and the writer of the file's bytes, without the file system. parse never
    // throws, whatever the bytes; a later key of the same name wins, as in the saved file.
    static Parsed parse(std::string_view text);
    static std::string serialise(const std::map<std::string, int>& values);

  private:
    void loadOnce();
    bool save(int tries = 3);
    bool keepDamagedAside();

    std::filesystem::path file_;
    // Where the bytes live: the path itself or, through symbolic links, their final target.
    std::filesystem::path target_;
    bool followedLink_ = false;
    bool keepAside_ = false;  // the file on disk is damaged and not yet kept aside
    bool neverSave_ = false;  // what is at the path must not be replaced
    std::string refusal_;     // why, for the log
    std::string nowhere_;     // non-empty: no file at all, and why
    // The folder has been looked through for what killed saves left. A save of this run never
    // leaves one, so once is enough; a folder of many files read at every set made each tap
    // that changes a setting wait on the disk.
    bool swept_ = false;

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
