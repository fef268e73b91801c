// A small CPU rasteriser for the UI draw list, so screens can be checked (and looked at) without
// a GPU: textured, colour-modulated, alpha-blended triangles with scissor, as the renderer draws
// them, and a PNG writer.
#pragma once

#include <span>
#include <string>

#include "engine/widgets/ui_atlas.h"
#include "engine/widgets/ui_types.h"

namespace engine::internal {

struct UISoftTexture {
    UITextureId id;
    const UIImage* image;
};

// Draws the list over target (which must be the list's screen size), sampling each command's
// texture bilinearly; unknown texture ids and id 0 draw as white.
void RasteriseDrawList(const UIDrawList& list, std::span<const UISoftTexture> textures, UIImage& target);

// Fills the image with a vertical gradient from top to bottom (a stand-in for the 3D scene).
void FillGradient(UIImage& image, glm::vec4 top, glm::vec4 bottom);

// Writes an RGBA PNG; false (and a log line) when the file cannot be written.
bool WritePng(const UIImage& image, const std::string& path);

}  // namespace engine::internal
