// ECamera: a camera and whether it draws the interface.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace game {

struct ECamera {
    engine::Ref<engine::Camera> camera;
    bool guiCamera = false;
};

}  // namespace game
