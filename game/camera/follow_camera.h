// FollowCamera: a FollowTarget that sits exactly on the main camera's position.
#pragma once

#include "game/camera/follow_target.h"

namespace game {

class FollowCamera : public FollowTarget {
  public:
    void SetTarget() override;
};

}  // namespace game
