#pragma once
// The words of one language: English texts (and a context, where one English text needs two
// translations) mapped to that language's. English is the texts themselves, an empty catalogue.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Catalogue {
  public:
    Catalogue() = default;
    explicit Catalogue(std::string code) : code_(std::move(code)) {}

    // The language's code in the game's table ("de", "zh-Hant"); "en" for English.
    const std::string& code() const { return code_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void add(std::string_view context, std::string_view english, std::string translation);
    // The translation, or the English text itself when this catalogue has none.
    std::string_view lookup(std::string_view english) const { return lookup({}, english); }
    std::string_view lookup(std::string_view context, std::string_view english) const;
    // The translation, if this catalogue has one.
    std::optional<std::string_view> find(std::string_view context, std::string_view english) const;

  private:
    // Looked up by a view of the text, so that a frame's texts cost no copies.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    static std::string key(std::string_view context, std::string_view english);
    std::optional<std::string_view> findKey(std::string_view key) const;
    std::string code_ = "en";
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
};

// The catalogue the game's texts are shown in; English until one is chosen.
const Catalogue& shownCatalogue();
void showCatalogue(Catalogue catalogue);
// Whether the language shown is written from the right (Arabic, Hebrew).
bool shownRightToLeft();

}  // namespace engine
