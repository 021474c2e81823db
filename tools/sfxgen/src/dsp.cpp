#include "dsp.h"

namespace sfx {
namespace {

// Comb and all-pass lengths in samples at 44.1 kHz, mutually prime so the echoes do not pile
// up into a metallic ring; the right side is spread a little for width.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPasses[] = {556, 441, 341, 225};
constexpr int kSpread = 23;

}  // namespace

Room::Room(double size, double damping)
    : feedback_(0.7 + 0.28 * std::clamp(size, 0.0, 1.0)), damp_(std::clamp(damping, 0.0, 1.0)) {
    for (int n : kCombs) {
        combsL_.push_back({std::vector<float>(static_cast<std::size_t>(n), 0.0f)});
        combsR_.push_back({std::vector<float>(static_cast<std::size_t>(n + kSpread), 0.0f)});
    }
    for (int n : kAllPasses) {
        passL_.push_back({std::vector<float>(static_cast<std::size_t>(n), 0.0f)});
        passR_.push_back({std::vector<float>(static_cast<std::size_t>(n + kSpread), 0.0f)});
    }
}

double Room::comb(Comb& c, double x) {
    const double out = c.line[c.pos];
    c.store = out * (1.0 - damp_) + c.store * damp_;
    c.line[c.pos] = static_cast<float>(x + c.store * feedback_);
    if (++c.pos == c.line.size()) c.pos = 0;
    return out;
}

double Room::allPass(AllPass& a, double x) {
    const double delayed = a.line[a.pos];
    a.line[a.pos] = static_cast<float>(x + delayed * 0.5);
    if (++a.pos == a.line.size()) a.pos = 0;
    return delayed - x;
}

void Room::process(double in, double& left, double& right) {
    // The input is scaled down because eight combs add up.
    const double x = in * 0.015;
    double l = 0, r = 0;
    for (auto& c : combsL_) l += comb(c, x);
    for (auto& c : combsR_) r += comb(c, x);
    for (auto& a : passL_) l = allPass(a, l);
    for (auto& a : passR_) r = allPass(a, r);
    // Scaled back up so that a mix of 1 sounds about as loud as the dry signal.
    left = 3.0 * l;
    right = 3.0 * r;
}

void addRoom(Buffer& buffer, double mix, double size, double damping) {
    Room room(size, damping);
    const int ch = buffer.channels();
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        double in = 0;
        for (int c = 0; c < ch; ++c) in += buffer.at(c, i);
        in /= ch;
        double l = 0, r = 0;
        room.process(in, l, r);
        if (ch == 1) {
            buffer.at(0, i) += static_cast<float>(mix * l);
        } else {
            buffer.at(0, i) += static_cast<float>(mix * l);
            buffer.at(1, i) += static_cast<float>(mix * r);
        }
    }
}

void addEcho(Buffer& buffer, double delaySeconds, double feedback, double mix, double darkenHz) {
    const std::size_t delay = std::max<std::size_t>(1, frameAt(delaySeconds));
    for (int c = 0; c < buffer.channels(); ++c) {
        auto& x = buffer.channel(c);
        std::vector<float> line(delay, 0.0f);
        OnePoleLow darken(darkenHz);
        std::size_t pos = 0;
        for (float& v : x) {
            const double echoed = line[pos];
            line[pos] = static_cast<float>(darken(v + echoed * feedback));
            if (++pos == delay) pos = 0;
            v = static_cast<float>(v + mix * echoed);
        }
    }
}

}  // namespace sfx
