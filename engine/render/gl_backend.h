// GlBackend: the OpenGL ES 3.0 renderer behind Graphics.
//
// Install it only while a GLES 3.0 context is current (engine/platform/gl_context.h does), and
// remove it before the context goes. Meshes, textures and render targets are uploaded on first use
// and again after they change; instance data streams through one ring buffer, so a frame makes
// no GL allocations once the buffers have grown to the scene's size.
#pragma once

#include <memory>

#include "engine/render/graphics.h"

namespace engine {

// A backend for the current context, or null (and an error logged) when its shaders do not build.
[[nodiscard]] std::unique_ptr<RenderBackend> CreateGlBackend();

}  // namespace engine
