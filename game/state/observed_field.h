#pragma once
// A field of the game-state record that reports every change of its value, so that runs can
// be traced and tested from outside without the game code doing anything special.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

using FieldObserver = std::function<void(const char* field, const nlohmann::json& value)>;

// Belongs to a record that holds its observer: the record of one run of the game.
template <class T>
class ObservedField {
  public:
    ObservedField(const FieldObserver& observer, const char* name, T initial)
        : observer_(observer), name_(name), initial_(initial), value_(initial) {}
    ObservedField(const ObservedField&) = delete;
    ObservedField& operator=(const ObservedField&) = delete;

    ObservedField& operator=(T v) {
        const bool changed = !(v == value_);
        value_ = std::move(v);
        if (changed && observer_) observer_(name_, json());
        return *this;
    }
    ObservedField& operator+=(T d) { return *this = value_ + d; }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const char* name() const { return name_; }
    void reset() { *this = initial_; }

    nlohmann::json json() const {
        if constexpr (std::is_same_v<T, std::optional<std::string>>)
            return value_ ? nlohmann::json(*value_) : nlohmann::json(nullptr);
        else
            return nlohmann::json(value_);
    }

    template <class U>
    friend bool operator==(const ObservedField& f, const U& u) {
        return f.value_ == u;
    }

  private:
    const FieldObserver& observer_;
    const char* name_;
    T initial_;
    T value_;
};

}  // namespace game
