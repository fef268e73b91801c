// TrailRenderer: a ribbon along the recent path of its object.
//
// Each frame the object's position is recorded when it has moved minVertexDistance from the last
// point; points older than `time` seconds fall off the end. The ribbon is rebuilt for each camera
// from the points, widthStart at the object fading to widthEnd at the tail, coloured colorStart to
// colorEnd. It faces the camera, or lies flat (facing up) for wakes on the ground or water. The
// point buffer holds maxPoints and the mesh keeps its capacity, so a trail never allocates after
// its first frames.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/indexed_list.h"

namespace engine {

class Material;

enum class TrailAlignment : std::int32_t { View, Flat };

class TrailRenderer final : public Component {
  public:
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float widthStart = 0.3f;
    float widthEnd = 0.0f;
    glm::vec4 colorStart{1.0f};
    glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    TrailAlignment alignment = TrailAlignment::View;
    bool emitting = true;
    int maxPoints = 128;
    std::shared_ptr<Material> material;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A parked trail records nothing; unparking is a jump, so it starts a new trail.
    void OnParkedChanged(bool parked) override;

    // Drops every point, so the next frame starts a new trail where the object is (after a jump).
    void Clear();
    [[nodiscard]] std::size_t PointCount() const { return mPoints.size(); }

    // The render world's steps: record this frame's point; build the ribbon for a camera (false
    // when there is nothing to draw).
    void Record();
    bool BuildMesh(const glm::vec3& eye);
    [[nodiscard]] const Mesh& RibbonMesh() const { return mMesh; }

  private:
    friend class RenderWorld;
    std::size_t mListIndex = indexed_list::kUnlisted;  // place in the render world's list
    struct Point {
        glm::vec3 position;
        float time;
    };
    std::vector<Point> mPoints;  // oldest first
    Mesh mMesh;
};

}  // namespace engine
