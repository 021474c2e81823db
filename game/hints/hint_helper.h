#pragma once
// What the three hint motion helpers share: the settings every one of them reads from the
// scene content and the translation of their stored numbers into a motion request. Each helper
// hands one request to the tweening facility and has no further part in the motion.
#include "platform/motion/motion.h"
#include "platform/scene/component.h"

namespace game {

class HintHelper : public engine::Component {
  public:
    // Stored numbers, as scene content writes them: the easing curve (linear by default), the
    // loop mode (none) and the direction (towards the target).
    int EaseType = static_cast<int>(engine::Ease::linear);
    int loopType = static_cast<int>(engine::LoopMode::None);
    int toTransform = 0;
    float time = 1;
    float delay = 0;

  protected:
    void reflectCommon(engine::Reflector& r);
    // The request with the settings every helper passes; the caller adds its own kind and target.
    engine::MotionRequest commonRequest();
    void start(const engine::MotionRequest& request);

  private:
    // Content with a number that names nothing still plays (with the default in its place), but
    // says so in the log, naming the object and the setting, so the mistake is found.
    void reportBadSetting(const char* setting, int value, const char* fallback);
};

}  // namespace game
