// Shapes: meshes made in code for the game's art.
//
// Every shape is centred on the origin with normals and UVs. Flat things face the camera that
// looks down +z: quads and digits face -z, planes face +y. Long shapes (capsule, cylinder) run
// along the axis given. Digits are extruded rounded strokes, readable from the front, `height`
// tall; a number lays its digits out left to right.
//
// Each shape is made once per set of arguments and then shared: every caller asking for the same
// sphere gets the same mesh, so renderers drawing it instance into one draw. A shared mesh must
// not be edited; to change one, append it to a new mesh (Mesh::Append) and edit that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;

enum class Axis : std::int32_t { X, Y, Z };

class Shapes {
  public:
    [[nodiscard]] static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    // A box with edges rounded to `radius` (clamped to half the smallest side).
    [[nodiscard]] static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius,
                                                          int segments = 4);
    // A cylinder with half-sphere end caps; `length` is end to end, caps included.
    [[nodiscard]] static std::shared_ptr<Mesh> Capsule(float radius, float length, Axis axis = Axis::Y,
                                                       int segments = 24, int capRings = 6);
    // A solid of revolution round `axis`: the outline is (radius, height) points from the bottom
    // tip to the top one; normals follow its slope and face out of the two ends. Null for fewer
    // than two points.
    [[nodiscard]] static std::shared_ptr<Mesh> Revolve(const std::vector<glm::vec2>& outline,
                                                       Axis axis = Axis::Y, int segments = 24);
    [[nodiscard]] static std::shared_ptr<Mesh> Cylinder(float radius, float height, Axis axis = Axis::Y,
                                                        int segments = 24);
    [[nodiscard]] static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
    // On the xz plane, facing +y, UVs repeating once per `uvTile` units (0 = once over the plane).
    [[nodiscard]] static std::shared_ptr<Mesh> Plane(float width, float length, int subdivisions = 1,
                                                     float uvTile = 0.0f);
    // On the xy plane, facing -z.
    [[nodiscard]] static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // The digit 0-9, `height` tall and `depth` thick, facing -z; null for anything else.
    [[nodiscard]] static std::shared_ptr<Mesh> Digit(int digit, float height = 1.0f, float depth = 0.25f);
    // The decimal digits of value side by side, centred ("-" is not drawn: values are counts).
    [[nodiscard]] static std::shared_ptr<Mesh> Number(int value, float height = 1.0f, float depth = 0.25f);
    // Width of one digit of that height, and the advance between digits.
    [[nodiscard]] static float DigitWidth(float height) { return height * 0.7f; }
    [[nodiscard]] static float DigitAdvance(float height) { return height * 0.74f; }

    // How many distinct shapes have been made so far.
    [[nodiscard]] static std::size_t SharedCount();

  private:
    static std::shared_ptr<Mesh> MakeRoundedBox(const glm::vec3& size, float radius, int segments);
    static std::shared_ptr<Mesh> MakeCapsule(float radius, float length, Axis axis, int segments,
                                             int capRings);
    static std::shared_ptr<Mesh> MakeRevolve(const std::vector<glm::vec2>& outline, Axis axis, int segments);
    static std::shared_ptr<Mesh> MakeCylinder(float radius, float height, Axis axis, int segments);
    static std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings);
    static std::shared_ptr<Mesh> MakePlane(float width, float length, int subdivisions, float uvTile);
    static std::shared_ptr<Mesh> MakeQuad(float width, float height);
    static std::shared_ptr<Mesh> MakeDigit(int digit, float height, float depth);
    static std::shared_ptr<Mesh> MakeNumber(int value, float height, float depth);
};

}  // namespace engine
