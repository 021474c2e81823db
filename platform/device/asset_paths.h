#pragma once
// Where pictures, sounds, fonts and scene files are found: the source content folder and the
// build's generated assets (synthesised sounds), searched in order.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetPaths {
  public:
    AssetPaths() = default;
    explicit AssetPaths(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

    void addRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // The first existing file for a relative asset name such as "sounds/pop.wav".
    std::optional<std::filesystem::path> resolve(const std::string& relative) const {
        for (const auto& root : roots_) {
            std::error_code ec;
            auto candidate = root / relative;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
        return std::nullopt;
    }

  private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace engine
