#pragma once
// A store in front of the device's store that holds a few values for this run only (what the
// command line or the page address asked for): they are read in place of the stored ones and
// never saved. A set, as from a settings screen, goes to the device's store and ends the
// run's value of that name, so the newest choice is the one that counts.
#include <map>
#include <optional>
#include <string>

#include "platform/device/int_store.h"

namespace engine {

class RunValuesStore : public IntStore {
  public:
    RunValuesStore(IntStore& stored, Log& log) : IntStore({}, log), stored_(stored) {}

    void holdForRun(const std::string& key, int value) { held_[key] = value; }

    std::optional<int> get(const std::string& key) override {
        if (auto it = held_.find(key); it != held_.end()) return it->second;
        return stored_.get(key);
    }
    bool set(const std::string& key, int value) override {
        held_.erase(key);
        return stored_.set(key, value);
    }

  private:
    IntStore& stored_;
    std::map<std::string, int> held_;
};

}  // namespace engine
