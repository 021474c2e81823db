#include "platform/engine/frame_order.h"

#include "platform/audio/audio_clock.h"
#include "platform/input/pointer_router.h"
#include "platform/motion/tweens.h"
#include "platform/physics/contact_pass.h"
#include "platform/scene/component_passes.h"
#include "platform/scene/delayed_calls.h"
#include "platform/scene/world.h"

namespace engine {

// Input comes first, so that the rules of a frame see that frame's press; the sound's clock comes
// last, so that it counts every sound the frame started. Traces and recorded rounds depend on
// this order: changing it changes what the game does.
void installFrameOrder(World& world) {
    world.addStep<PointerRouter>();      // presses, drags and releases
    world.addStep<ContactPass>();        // trigger contacts begun where things now stand
    world.addStep<ComponentUpdates>();   // starts, then every enabled component's update
    world.addStep<DelayedCalls>();       // "after T s call M" calls that are due
    world.addStep<TweenSystem>();        // slides, fills, hint motions and their then-steps
    world.addStep<ComponentAdvances>();  // animation clips and particle emitters
    world.addStep<AudioClock>();         // the sound device's voices
}

}  // namespace engine
