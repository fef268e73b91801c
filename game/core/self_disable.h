// SelfDisable: an object that switches itself off a set time after its first frame, for short-lived
// marks and effects. Subclasses call CheckTimeDead from their frame step and may override SetDead.
#pragma once

#include "engine/scene/component.h"

namespace game {

class SelfDisable : public engine::Component {
  public:
    void Start() override;

    // Calls SetDead once more than destoryTime seconds of game time have passed since the first frame.
    void CheckTimeDead();
    virtual void SetDead();
    void SetActive();
    void ResetPosition(float x, float y, float z);

    [[nodiscard]] bool IsUsing() const { return isUsing; }

    float destoryTime = 0.3f;

  protected:
    bool isUsing = false;
    float mStartTime = 0.0f;
};

}  // namespace game
