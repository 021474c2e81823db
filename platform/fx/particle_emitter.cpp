/*
 * Throws particles from the object's screen position and moves them until they age out. play()
 * spawns the burst at once and opens an emission window; advance() adds more at the set rate while
 * that lasts, then moves them and drops the expired. Positions are canvas pixels fixed at birth,
 * so particles don't follow an object that moves on.
 */
#include "platform/fx/particle_emitter.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

float ParticleEmitter::random01() {
    // A small xorshift keeps runs deterministic for tests and traces.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits fit a float exactly; both 0 and 1 can come out.
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleEmitter::play() {
    ++played_;
    emitting_ = settings.duration;
    carry_ = 0;
    spawn(settings.burst);
    world().trace({{"ev", "particles"}, {"object", gameObject().name()}});
}

void ParticleEmitter::spawn(int count) {
    const Vec2 at = world().camera().worldToScreen(gameObject().position());
    constexpr float kDeg = 3.14159265f / 180.0f;
    for (int i = 0; i < count; ++i) {
        const float angle = (settings.direction + (random01() - 0.5f) * settings.spread) * kDeg;
        const float speed = settings.speed * (0.4f + 0.6f * random01());
        Particle p;
        p.position = at;
        p.velocity = {std::cos(angle) * speed, -std::sin(angle) * speed};
        p.lifetime = settings.lifetime * (0.7f + 0.6f * random01());
        p.size = settings.size * (0.6f + 0.8f * random01());
        p.spin = (random01() - 0.5f) * 360;
        // 0.999 keeps the index in range when random01() gives 1: with three colours, 2.997 is cut
        // to 2.
        p.color = settings.colors.empty()
                      ? Color{}
                      : settings.colors[static_cast<std::size_t>(
                            random01() * 0.999f * static_cast<float>(settings.colors.size()))];
        particles_.push_back(p);
    }
}

void ParticleEmitter::advance(double seconds) {
    const float dt = static_cast<float>(seconds);
    if (emitting_ > 0 && owner()) {
        emitting_ -= seconds;
        // The fraction waits in carry_: at rate 30 and 60 frames a second, every other frame
        // spawns one.
        carry_ += settings.rate * seconds;
        const int n = static_cast<int>(carry_);
        carry_ -= n;
        if (n > 0) spawn(n);
    }
    for (auto& p : particles_) {
        p.age += dt;
        // y grows downward, so subtracting a negative gravity speeds the fall.
        p.velocity.y -= settings.gravity * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

ParticleEmitter& particlesOf(const GameObject& object) {
    if (auto* own = object.tryGet<ParticleEmitter>()) return *own;
    // Breadth first, so a nearer descendant wins over a deeper one.
    std::vector<const GameObject*> queue{&object};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->children()) {
            if (auto* e = child->tryGet<ParticleEmitter>()) return *e;
            queue.push_back(child.get());
        }
    }
    throw MissingObject("ParticleEmitter on \"" + object.name() + "\" or its children");
}

}  // namespace engine
