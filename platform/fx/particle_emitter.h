#pragma once
// A particle emitter: "play the particles of N" throws a burst of sparkles (optionally for a
// while) from the object's position; they drift, shrink and fade out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/frame_step.h"

namespace engine {

struct EmitterSettings {
    int burst = 24;         // particles at play
    float rate = 0;         // further particles per second while emitting
    float duration = 0;     // how long it keeps emitting after play
    float lifetime = 0.9f;  // seconds
    float speed = 220;      // canvas px per second
    float spread = 360;     // degrees, centred on `direction`
    float direction = 90;   // degrees, 90 = up
    float gravity = -300;   // canvas px per second², negative pulls down
    float size = 36;        // canvas px
    std::string picture = "pictures/sparkle.svg";
    std::vector<Color> colors{{1, 1, 0.6f, 1}, {1, 0.7f, 0.9f, 1}, {0.7f, 0.9f, 1, 1}};
};

struct Particle {
    Vec2 position;  // canvas px, y down
    Vec2 velocity;
    float age = 0, lifetime = 1, size = 32, spin = 0, rotation = 0;
    Color color;
};

class ParticleEmitter : public Component, public Advancing {
    JM_COMPONENT(ParticleEmitter)
  public:
    EmitterSettings settings;

    void reflect(Reflector& r) override { r.field("settings", settings); }
    void play();
    bool isPlaying() const { return emitting_ > 0 || !particles_.empty(); }
    void advance(double seconds) override;
    const std::vector<Particle>& particles() const { return particles_; }
    std::uint64_t timesPlayed() const { return played_; }

  private:
    void spawn(int count);
    float random01();
    std::vector<Particle> particles_;
    double emitting_ = 0, carry_ = 0;
    std::uint64_t played_ = 0;
    std::uint32_t seed_ = 0x9E3779B9u;
};

// The emitter on this object, or the first among its descendants; throws MissingObject when
// there is none.
ParticleEmitter& particlesOf(const GameObject& object);

}  // namespace engine
