#pragma once
// A small seeded generator, so that every build synthesises bit-identical files on any
// platform (the standard distributions differ between libraries).
#include <cstdint>
#include <string_view>

namespace sfx {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ull) { next(); }
    explicit Rng(std::string_view name) : Rng(hash(name)) {}

    std::uint64_t next() {
        // splitmix64: tiny, fast and good enough for noise.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // White noise in [-1, 1).
    double noise() { return 2.0 * uniform() - 1.0; }
    int below(int n) { return static_cast<int>(uniform() * n); }

  private:
    static std::uint64_t hash(std::string_view s) {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
    std::uint64_t state_;
};

}  // namespace sfx
