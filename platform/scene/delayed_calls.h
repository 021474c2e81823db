#pragma once
// "after T s call M": a pending call of a component's own operation by name. It is dropped
// with its component, so a scene's pending calls end with the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/frame_step.h"

namespace engine {

class Component;
class World;

class DelayedCalls : public FrameStep {
  public:
    explicit DelayedCalls(World& world) : world_(world) {}
    void advance(double seconds) override;
    void schedule(const std::shared_ptr<Component>& component, std::string operation,
                  double dueTime);
    // Runs every call due by `now`, earliest first; calls scheduled meanwhile wait for the
    // next pass even when already due.
    void runDue(double now);
    std::size_t pending() const;

  private:
    struct Call {
        std::weak_ptr<Component> component;
        std::string operation;
        double due;
        std::uint64_t order;
    };
    World& world_;
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
