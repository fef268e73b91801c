// Light and RenderSettings: the one directional light, the ambient and the fog.
//
// The scene is lit by one directional light shining along its object's forward axis, plus a sky
// and ground ambient blended by the surface normal, which keeps shaded sides bright and soft. The
// light casts a soft shadow (a filtered shadow map over the first shadowDistance units in front of
// the camera) so objects sit on the ground. Fog blends toward the camera's background colour from
// fogStart to the far plane.
#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class Light final : public Component {
  public:
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    bool shadows = true;
    // How dark a full shadow is, 0..1.
    float shadowStrength = 0.45f;

    void OnEnable() override;
    void OnDisable() override;
};

struct RenderSettings {
    static inline glm::vec3 ambientSky{0.62f, 0.66f, 0.74f};
    static inline glm::vec3 ambientGround{0.42f, 0.38f, 0.36f};
    static inline bool fog = true;
    // Fog starts this fraction of the way to the far plane and is full at the far plane.
    static inline float fogStartFraction = 0.45f;
    // True: the fog takes each camera's background colour, so the far edge melts into the sky.
    static inline bool fogUsesBackground = true;
    static inline glm::vec3 fogColor{0.8f, 0.9f, 1.0f};
    // Shadows cover this far in front of the camera; the map is this many texels a side.
    static inline float shadowDistance = 45.0f;
    static inline int shadowMapSize = 2048;
    // Nine filtered taps a pixel instead of four: softer edges for about twice the shadow cost.
    static inline bool wideShadowFilter = false;
    // Casters whose bounding sphere is smaller than this (world units) stay out of the shadow map:
    // eyes, bolts and crumbs, whose few texels of shadow fall on their own model. Casters under two
    // texels of the map are left out whatever this says.
    static inline float shadowMinCasterRadius = 0.1f;
    // The lowest height a shadow falls on: a caster whose shadow, cast down to here, stays out of
    // the view is left out of the map.
    static inline float shadowFloor = std::numeric_limits<float>::lowest();
};

}  // namespace engine
