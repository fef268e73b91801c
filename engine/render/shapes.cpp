#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Faces of a cube: outward normal, and the axes a viewer outside sees as right and up.
struct Face {
    // In all six rows of the table u x v = -n, and each vector is a unit vector along one axis, so
    // its absolute value can pick a component out of a size.
    glm::vec3 n, u, v;
};
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, toward a camera looking +z
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

// Lays (cols + 1) * (rows + 1) vertices row by row and joins each cell with two triangles. The
// callback must add exactly one vertex a call, since indices are worked out from the count alone.
// Indices are 16 bits wide, which bounds how many vertices one mesh may hold.
void Grid(Mesh& m, int cols, int rows, auto&& vertexAt) {
    // Starting from the current vertex count lets several grids share one mesh, as the six box
    // faces and the three parts of a cylinder do.
    const auto base = static_cast<std::uint16_t>(m.positions.size());
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) vertexAt(m, i, j);
    }
    const int stride = cols + 1;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // With cols = 2 the stride is 3, so from base 0 the cell i = 1, j = 1 has corners a =
            // 4, b = 5, c = 8, d = 7.
            const auto a = static_cast<std::uint16_t>(base + j * stride + i);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + stride + 1);
            const auto d = static_cast<std::uint16_t>(a + stride);
            m.AddFacingTriangle(a, b, c);
            m.AddFacingTriangle(a, c, d);
        }
    }
}

// A profile turned around the y axis: (radius, y) points with their 2D normals (radial, y).
struct ProfilePoint {
    float r, y, nr, ny;
};

// Turns the profile into a grid with one column a segment step and one row a profile point. The
// last column repeats the first one's positions but has u = 1, so the texture does not run
// backwards across the seam. Segments must be above zero, as the angle is divided by it.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const int rows = static_cast<int>(profile.size()) - 1;
    float total = 0.0f;
    // Length along the profile up to each point, so v follows distance rather than point count:
    // points (0, -1), (1, -1), (1, 1) give 0, 1, 3 and so v = 0, 1/3, 1.
    std::vector<float> along(profile.size(), 0.0f);
    for (std::size_t i = 1; i < profile.size(); ++i) {
        total += std::hypot(profile[i].r - profile[i - 1].r, profile[i].y - profile[i - 1].y);
        along[i] = total;
    }
    Grid(m, segments, rows, [&](Mesh& mesh, int i, int j) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const ProfilePoint& p = profile[j];
        const float c = std::cos(a), s = std::sin(a);
        const glm::vec3 n = glm::normalize(glm::vec3(p.nr * c, p.ny, p.nr * s));
        mesh.AddVertex(
            {p.r * c, p.y, p.r * s}, n,
            {static_cast<float>(i) / static_cast<float>(segments), total > 0 ? along[j] / total : 0.0f});
    });
}

// Carries +y onto the wanted axis: -90 degrees about z takes it to +x, +90 degrees about x takes
// it to +z. The bottom of a profile therefore ends up on the negative side.
glm::mat4 AxisTurn(Axis axis) {
    switch (axis) {
        case Axis::X:
            return glm::rotate(glm::mat4(1.0f), -kPi * 0.5f, glm::vec3(0, 0, 1));
        case Axis::Z:
            return glm::rotate(glm::mat4(1.0f), kPi * 0.5f, glm::vec3(1, 0, 0));
        case Axis::Y:
            break;
    }
    return glm::mat4(1.0f);
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, Axis axis = Axis::Y) {
    if (axis != Axis::Y) {
        auto turned = std::make_shared<Mesh>();
        turned->Append(*m, AxisTurn(axis));
        m = turned;
    }
    m->MarkChanged();
    return m;
}

// ---------------------------------------------------------------------------------------------
// Digits: centre lines of strokes in a 0.7 × 1 box, extruded with rounded joins.

using Path = std::vector<glm::vec2>;

// Adds steps + 1 points, both ends included. Angles run counterclockwise from +x, and a toDeg
// below fromDeg runs clockwise.
void Arc(Path& p, glm::vec2 c, glm::vec2 r, float fromDeg, float toDeg, int steps = 14) {
    for (int i = 0; i <= steps; ++i) {
        const float a =
            glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps));
        p.push_back(c + glm::vec2(std::cos(a) * r.x, std::sin(a) * r.y));
    }
}

// Open strokes get round end caps; closed ones are joined from last point to first, so they must
// not repeat the first point at the end.
struct Glyph {
    std::vector<Path> open;
    std::vector<Path> closed;
};

// Strokes are centred on the origin with centre lines from y = -0.4 to 0.4; the stroke's own width
// fills most of the rest of the unit height. A value outside 0 to 9 gives an empty glyph.
Glyph DigitGlyph(int d) {
    Glyph g;
    switch (d) {
        case 0: {
            Path p;
            Arc(p, {0, 0}, {0.2f, 0.4f}, 90, 450, 40);
            // 450 degrees is 90 again, so the 41st point equals the first and is dropped; the
            // closing segment would otherwise have no length.
            p.pop_back();
            g.closed.push_back(p);
            break;
        }
        case 1:
            g.open.push_back({{-0.15f, 0.26f}, {0.03f, 0.4f}, {0.03f, -0.4f}});
            break;
        case 2: {
            Path p;
            Arc(p, {0.0f, 0.19f}, {0.2f, 0.21f}, 155, -35, 16);
            p.push_back({-0.2f, -0.4f});
            p.push_back({0.22f, -0.4f});
            g.open.push_back(p);
            break;
        }
        case 3: {
            Path top, bottom;
            Arc(top, {0.0f, 0.21f}, {0.18f, 0.19f}, 150, -90, 16);
            Arc(bottom, {0.0f, -0.19f}, {0.2f, 0.21f}, 90, -150, 16);
            // Both arcs pass through (0, 0.02), where the top one ends and the bottom one starts,
            // so the second copy is skipped.
            top.insert(top.end(), bottom.begin() + 1, bottom.end());
            g.open.push_back(top);
            break;
        }
        case 4:
            g.open.push_back({{0.1f, -0.4f}, {0.1f, 0.4f}, {-0.22f, -0.14f}, {0.24f, -0.14f}});
            break;
        case 5: {
            Path p{{0.19f, 0.4f}, {-0.16f, 0.4f}, {-0.19f, 0.04f}};
            Path bowl;
            Arc(bowl, {0.0f, -0.16f}, {0.21f, 0.24f}, 120, -150, 18);
            // The bowl's first point, at 120 degrees, is left out, so the stroke runs straight
            // from (-0.19, 0.04) to the point at 105 degrees.
            p.insert(p.end(), bowl.begin() + 1, bowl.end());
            g.open.push_back(p);
            break;
        }
        case 6:
        case 9: {
            Path loop, hook;
            Arc(loop, {0.0f, -0.17f}, {0.2f, 0.23f}, 180, 540, 32);
            loop.pop_back();
            Arc(hook, {0.05f, -0.05f}, {0.25f, 0.45f}, 75, 180, 14);
            // The hook's arc ends at (-0.2, -0.05); this carries it down to the loop's leftmost
            // point, so the two strokes meet.
            hook.push_back({-0.2f, -0.17f});
            g.closed.push_back(loop);
            g.open.push_back(hook);
            if (d == 9) {
                // A 9 is the 6 turned half round: negating both coordinates is a rotation, not a
                // mirror image.
                for (Path* p : {&g.closed.back(), &g.open.back()}) {
                    for (glm::vec2& v : *p) v = -v;
                }
            }
            break;
        }
        case 7:
            g.open.push_back({{-0.21f, 0.4f}, {0.21f, 0.4f}, {-0.05f, -0.4f}});
            break;
        case 8: {
            Path top, bottom;
            Arc(top, {0.0f, 0.21f}, {0.16f, 0.19f}, -90, 270, 28);
            top.pop_back();
            Arc(bottom, {0.0f, -0.19f}, {0.2f, 0.21f}, 90, 450, 28);
            bottom.pop_back();
            g.closed.push_back(top);
            g.closed.push_back(bottom);
            break;
        }
        default:
            break;
    }
    return g;
}

// One stroke as a prism: front and back faces, both side walls and, for an open path, end caps.
void Extrude(Mesh& m, const Path& path, bool closed, float width, float depth, float scale) {
    const std::size_t n = path.size();
    // A single point has no direction to build a width across.
    if (n < 2) return;
    const float half = width * 0.5f;
    std::vector<glm::vec2> left(n), right(n), side(n);
    for (std::size_t i = 0; i < n; ++i) {
        // At an end of an open path the missing neighbour is the point itself. That gives a zero
        // step, which is replaced by the other one below, because normalizing a zero vector would
        // give NaN.
        const glm::vec2 prev = closed ? path[(i + n - 1) % n] : path[i > 0 ? i - 1 : i];
        const glm::vec2 next = closed ? path[(i + 1) % n] : path[i + 1 < n ? i + 1 : i];
        const glm::vec2 here = path[i];
        glm::vec2 dIn = here - prev, dOut = next - here;
        if (glm::length(dIn) < 1e-6f) dIn = dOut;
        if (glm::length(dOut) < 1e-6f) dOut = dIn;
        dIn = glm::normalize(dIn);
        dOut = glm::normalize(dOut);
        glm::vec2 t = dIn + dOut;
        // When the path doubles straight back the two directions cancel, so the outgoing one is
        // used alone.
        t = glm::length(t) < 1e-6f ? dOut : glm::normalize(t);
        const glm::vec2 nrm(-t.y, t.x);
        // The offset grows at a bend to keep the stroke's width: the dot product is the cosine of
        // half the turn, so a right angle gives half / 0.707, about 1.41 * half. The floor of 0.5
        // stops the spike on sharper bends at 2 * half, reached at a turn of 120 degrees.
        const float miter = half / std::max(0.5f, glm::dot(nrm, glm::vec2(-dOut.y, dOut.x)));
        side[i] = nrm;
        left[i] = here + nrm * miter;
        right[i] = here - nrm * miter;
    }
    const float zf = -depth * 0.5f, zb = depth * 0.5f;
    // Only the outline is scaled; depth is already in mesh units. UV works on unscaled points, so
    // x from -0.35 to 0.35 spans the texture at any size.
    auto P = [&](glm::vec2 p, float z) { return glm::vec3(p * scale, z); };
    auto UV = [&](glm::vec2 p) { return glm::clamp(glm::vec2(p.x / 0.7f + 0.5f, p.y + 0.5f), 0.0f, 1.0f); };
    // A closed path has one more segment, from its last point back to the first; the modulo below
    // wraps only for that one.
    const std::size_t segs = closed ? n : n - 1;
    for (float z : {zf, zb}) {
        const glm::vec3 fn(0, 0, z < 0 ? -1.0f : 1.0f);
        const auto base = static_cast<std::uint16_t>(m.positions.size());
        // Two vertices a point, left at even offsets and right at odd ones, which is why segment s
        // starts at base + 2 * s.
        for (std::size_t i = 0; i < n; ++i) {
            m.AddVertex(P(left[i], z), fn, UV(left[i]));
            m.AddVertex(P(right[i], z), fn, UV(right[i]));
        }
        for (std::size_t s = 0; s < segs; ++s) {
            const auto a = static_cast<std::uint16_t>(base + 2 * s);
            const auto b = static_cast<std::uint16_t>(base + 2 * ((s + 1) % n));
            m.AddFacingTriangle(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1));
            m.AddFacingTriangle(a, static_cast<std::uint16_t>(b + 1), b);
        }
    }
    // The walls get vertices of their own, front then back for each point, because their normals
    // point sideways and sharing the faces' vertices would smooth the edge between them.
    for (int wall = 0; wall < 2; ++wall) {
        const auto& edge = wall == 0 ? left : right;
        const float sign = wall == 0 ? 1.0f : -1.0f;
        const auto base = static_cast<std::uint16_t>(m.positions.size());
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 wn(side[i] * sign, 0.0f);
            const float u = static_cast<float>(i) / static_cast<float>(n - 1);
            m.AddVertex(P(edge[i], zf), wn, {u, 0.0f});
            m.AddVertex(P(edge[i], zb), wn, {u, 1.0f});
        }
        for (std::size_t s = 0; s < segs; ++s) {
            const auto a = static_cast<std::uint16_t>(base + 2 * s);
            const auto b = static_cast<std::uint16_t>(base + 2 * ((s + 1) % n));
            m.AddFacingTriangle(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1));
            m.AddFacingTriangle(a, static_cast<std::uint16_t>(b + 1), b);
        }
    }
    if (!closed) {
        // Round end caps: a half disc, front and back, plus its rim.
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end == 0 ? 0 : n - 1;
            const glm::vec2 c = path[i];
            const glm::vec2 outward =
                end == 0 ? glm::normalize(path[0] - path[1]) : glm::normalize(path[n - 1] - path[n - 2]);
            const glm::vec2 nrm = side[i];
            constexpr int kSteps = 8;
            std::vector<glm::vec2> rim;
            for (int k = 0; k <= kSteps; ++k) {
                const float a = kPi * static_cast<float>(k) / kSteps;
                // The sweep goes from +nrm through outward at k = 4 to -nrm at k = 8. The miter is
                // exactly half at an open end, so the rim starts and finishes on the stroke's own
                // corners.
                rim.push_back(c + (nrm * std::cos(a) + outward * std::sin(a)) * half);
            }
            for (float z : {zf, zb}) {
                const glm::vec3 fn(0, 0, z < 0 ? -1.0f : 1.0f);
                // Each half disc is a fan of eight triangles from this centre over nine rim
                // points.
                const auto centre = m.AddVertex(P(c, z), fn, UV(c));
                const auto base = static_cast<std::uint16_t>(m.positions.size());
                for (const glm::vec2& r : rim) m.AddVertex(P(r, z), fn, UV(r));
                for (int k = 0; k < kSteps; ++k) {
                    m.AddFacingTriangle(centre, static_cast<std::uint16_t>(base + k),
                                        static_cast<std::uint16_t>(base + k + 1));
                }
            }
            const auto base = static_cast<std::uint16_t>(m.positions.size());
            for (const glm::vec2& r : rim) {
                const glm::vec3 wn(glm::normalize(r - c), 0.0f);
                m.AddVertex(P(r, zf), wn, {0, 0});
                m.AddVertex(P(r, zb), wn, {0, 1});
            }
            for (int k = 0; k < kSteps; ++k) {
                const auto a = static_cast<std::uint16_t>(base + 2 * k);
                const auto b = static_cast<std::uint16_t>(a + 2);
                m.AddFacingTriangle(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1));
                m.AddFacingTriangle(a, static_cast<std::uint16_t>(b + 1), b);
            }
        }
    }
}

// Strokes go into a scratch mesh first, so that only this digit is moved by xOffset when appended.
// The stroke width is a fraction of the height: a digit 2 high has strokes 0.34 wide.
void AddDigit(Mesh& m, int digit, float height, float depth, float xOffset) {
    const Glyph g = DigitGlyph(digit);
    constexpr float kStroke = 0.17f;
    Mesh part;
    for (const Path& p : g.open) Extrude(part, p, false, kStroke, depth, height);
    for (const Path& p : g.closed) Extrude(part, p, true, kStroke, depth, height);
    m.Append(part, glm::translate(glm::mat4(1.0f), glm::vec3(xOffset, 0, 0)));
}

// The library's store: one mesh per shape and set of arguments, kept for the life of the process
// (a game draws the same few hundred shapes all through its run).
enum class ShapeKind : std::uint32_t {
    RoundedBox,
    Capsule,
    Revolve,
    Cylinder,
    Sphere,
    Plane,
    Quad,
    Digit,
    Number
};

// The kind followed by the arguments in a fixed order, compared word by word. Comparing bits as
// integers keeps the map's ordering valid even for a NaN, which float comparison would not.
class ShapeKey {
  public:
    // The kind leads, so a cylinder and a capsule given the same numbers stay apart.
    explicit ShapeKey(ShapeKind kind) { mWords.push_back(static_cast<std::uint32_t>(kind)); }
    ShapeKey& operator<<(float v) {
        // The float's bits (memcpy: the web's standard library has no bit_cast); -0 and 0 are one key.
        const float f = v == 0.0f ? 0.0f : v;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        mWords.push_back(bits);
        return *this;
    }
    // Ints and floats are not marked apart, so a kind must push the same types in the same order
    // each time.
    ShapeKey& operator<<(int v) {
        mWords.push_back(static_cast<std::uint32_t>(v));
        return *this;
    }
    ShapeKey& operator<<(Axis a) { return *this << static_cast<int>(a); }
    bool operator<(const ShapeKey& o) const { return mWords < o.mWords; }

  private:
    std::vector<std::uint32_t> mWords;
};

// The mutex guards the map, not the meshes. Callers with equal arguments hold the same mesh, so
// changing it through one pointer changes it for the others.
struct ShapeStore {
    std::mutex mutex;
    std::map<ShapeKey, std::shared_ptr<Mesh>> meshes;
};

ShapeStore& Store() {
    static ShapeStore store;
    return store;
}

template <class Make>
std::shared_ptr<Mesh> Shared(const ShapeKey& key, Make&& make) {
    ShapeStore& store = Store();
    {
        std::lock_guard lock(store.mutex);
        auto it = store.meshes.find(key);
        if (it != store.meshes.end()) return it->second;
    }
    std::shared_ptr<Mesh> mesh = make();
    // A null result, as for digit 12 or a one-point outline, is passed on but not stored.
    if (!mesh) return mesh;
    std::lock_guard lock(store.mutex);
    // If another thread stored the same key meanwhile, emplace keeps that mesh and both callers
    // get it; this copy is dropped.
    return store.meshes.emplace(key, std::move(mesh)).first->second;
}

// The shadow pass draws a coarser copy of a round shape: sixteen sides round and four rings to a
// quarter turn keep its outline within 2 % of its radius of the true one, under a texel of the
// shadow map for the game's sizes, so the soft edge looks the same; a bevel stands in for a
// rounded edge.
constexpr int kStandInSegments = 16;
constexpr int kStandInRings = 4;
constexpr int kStandInBevel = 1;

template <class MakeStandIn>
std::shared_ptr<Mesh> WithShadowStandIn(std::shared_ptr<Mesh> mesh, MakeStandIn&& standIn) {
    if (mesh) mesh->shadowStandIn = standIn();
    return mesh;
}

}  // namespace

std::size_t Shapes::SharedCount() {
    std::lock_guard lock(Store().mutex);
    return Store().meshes.size();
}

std::shared_ptr<Mesh> Shapes::Box(const glm::vec3& size) {
    // Uses the same key as a rounded box of radius 0 with one segment, so both calls return one
    // mesh.
    return RoundedBox(size, 0.0f, 1);
}

// Each face is a grid on the plain box whose points are then pulled in onto the rounded surface.
// The radius is held to the smallest half size; at radius 0 each face is just four vertices, 24 in
// all.
std::shared_ptr<Mesh> Shapes::MakeRoundedBox(const glm::vec3& size, float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const int seg = r > 0.0f ? std::max(1, segments) : 0;
    const glm::vec3 inner = h - glm::vec3(r);
    // Grid lines along one axis: the rounded band at each end, flat between.
    auto lines = [&](float half) {
        // For half = 1, r = 0.2 and seg = 2 the lines are about -1, -0.941, -0.8, 0.8, 0.941, 1.
        std::vector<float> v;
        for (int k = 0; k <= seg; ++k)
            v.push_back(-half + r * (1.0f - std::cos(kPi * 0.5f * k / std::max(seg, 1))));
        for (int k = seg; k >= 0; --k)
            v.push_back(half - r * (1.0f - std::cos(kPi * 0.5f * k / std::max(seg, 1))));
        // When r equals half, the two inner lines both land on 0; merging them avoids a strip
        // without width.
        v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
                v.end());
        return v;
    };
    for (const Face& f : kFaces) {
        const glm::vec3 ua = glm::abs(f.u), va = glm::abs(f.v), na = glm::abs(f.n);
        const float hu = glm::dot(h, ua), hv = glm::dot(h, va), hn = glm::dot(h, na);
        const std::vector<float> us = lines(hu), vs = lines(hv);
        Grid(*m, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1,
             [&](Mesh& mesh, int i, int j) {
                 const glm::vec3 q = f.u * us[i] + f.v * vs[j] + f.n * hn;
                 // The nearest point of the box shrunk by r; the surface lies r away from it. For
                 // h = 1 and r = 0.2 the corner (1, 1, -1) has core (0.8, 0.8, -0.8) and moves to
                 // about (0.915, 0.915, -0.915). In the flat middle the point stays where it is.
                 // Neighbouring faces reach the same position and normal along a shared edge, so a
                 // rounded edge shades smoothly.
                 const glm::vec3 core = glm::clamp(q, -inner, inner);
                 const glm::vec3 d = q - core;
                 const glm::vec3 n = r > 0.0f && glm::length(d) > 1e-6f ? glm::normalize(d) : f.n;
                 const glm::vec3 p = r > 0.0f ? core + n * r : q;
                 mesh.AddVertex(p, n, {(us[i] + hu) / (2.0f * hu), (vs[j] + hv) / (2.0f * hv)});
             });
    }
    return Finish(m);
}

std::shared_ptr<Mesh> Shapes::MakeCapsule(float radius, float length, Axis axis, int segments, int capRings) {
    auto m = std::make_shared<Mesh>();
    // The length includes both caps: radius 0.5 and length 2 leave a straight part from -0.5 to
    // 0.5. A length under twice the radius gives a sphere.
    const float half = std::max(0.0f, length * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    const int rings = std::max(2, capRings);
    for (int k = 0; k <= rings; ++k) {
        const float a = -kPi * 0.5f + kPi * 0.5f * k / rings;
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    // The lower cap ends and this one starts at full radius, and the profile step between those
    // two points forms the straight wall.
    for (int k = 0; k <= rings; ++k) {
        const float a = kPi * 0.5f * k / rings;
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    Lathe(*m, profile, segments);
    return Finish(m, axis);
}

// Each outline point is (radius, y). The list should run from bottom to top, since the normal is
// the direction of travel turned right: going up, (0, 1), gives (1, 0), outward.
std::shared_ptr<Mesh> Shapes::MakeRevolve(const std::vector<glm::vec2>& outline, Axis axis, int segments) {
    if (outline.size() < 2) return nullptr;
    // Normals come from the outline's slope; the two ends face straight down and up.
    std::vector<ProfilePoint> profile;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 prev = outline[i > 0 ? i - 1 : i];
        const glm::vec2 next = outline[i + 1 < outline.size() ? i + 1 : i];
        // The slope spans both neighbours, which shades corners smoothly. Listing a corner twice
        // gives a hard edge, as each copy then sees only the segment on its own side.
        glm::vec2 t = next - prev;
        glm::vec2 n = glm::length(t) > 1e-6f ? glm::normalize(glm::vec2(t.y, -t.x)) : glm::vec2(0, 1);
        if (i == 0) n = {0, -1};
        if (i + 1 == outline.size()) n = {0, 1};
        profile.push_back({outline[i].x, outline[i].y, n.x, n.y});
    }
    auto m = std::make_shared<Mesh>();
    Lathe(*m, profile, segments);
    return Finish(m, axis);
}

std::shared_ptr<Mesh> Shapes::MakeCylinder(float radius, float height, Axis axis, int segments) {
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // Bottom, wall and top are separate lathes, so the rims have one set of vertices for each
    // normal and stay sharp.
    Lathe(*m, {{0.0f, -h, 0, -1}, {radius, -h, 0, -1}}, segments);
    Lathe(*m, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    Lathe(*m, {{radius, h, 0, 1}, {0.0f, h, 0, 1}}, segments);
    return Finish(m, axis);
}

std::shared_ptr<Mesh> Shapes::MakeSphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    std::vector<ProfilePoint> profile;
    // Rings span the whole half turn from bottom pole to top, while a capsule's capRings cover a
    // quarter turn.
    for (int k = 0; k <= rings; ++k) {
        const float a = -kPi * 0.5f + kPi * k / rings;
        profile.push_back({radius * std::cos(a), radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    Lathe(*m, profile, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> Shapes::MakePlane(float width, float length, int subdivisions, float uvTile) {
    auto m = std::make_shared<Mesh>();
    const int n = std::max(1, subdivisions);
    Grid(*m, n, n, [&](Mesh& mesh, int i, int j) {
        const float x = -width * 0.5f + width * i / n;
        const float z = -length * 0.5f + length * j / n;
        // A positive uvTile is the size of one texture repeat, measured from the centre: width 10
        // with tile 2 runs u from -2.5 to 2.5. Otherwise the texture covers the plane once.
        const glm::vec2 uv = uvTile > 0.0f ? glm::vec2(x, z) / uvTile
                                           : glm::vec2(static_cast<float>(i) / n, static_cast<float>(j) / n);
        mesh.AddVertex({x, 0.0f, z}, {0, 1, 0}, uv);
    });
    return Finish(m);
}

std::shared_ptr<Mesh> Shapes::MakeQuad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    Grid(*m, 1, 1, [&](Mesh& mesh, int i, int j) {
        // i and j are 0 or 1, so the corners sit half a size either side of the origin; the quad
        // faces -z.
        mesh.AddVertex({(i - 0.5f) * width, (j - 0.5f) * height, 0.0f}, {0, 0, -1},
                       {static_cast<float>(i), static_cast<float>(j)});
    });
    return Finish(m);
}

std::shared_ptr<Mesh> Shapes::MakeDigit(int digit, float height, float depth) {
    if (digit < 0 || digit > 9) return nullptr;
    auto m = std::make_shared<Mesh>();
    AddDigit(*m, digit, height, depth, 0.0f);
    return Finish(m);
}

std::shared_ptr<Mesh> Shapes::MakeNumber(int value, float height, float depth) {
    auto m = std::make_shared<Mesh>();
    char digits[16];
    int count = 0;
    // The sign is dropped. Adding 1 before negating keeps the lowest int from overflowing:
    // -2147483648 becomes 2147483647, then 2147483648 as unsigned.
    unsigned v = value < 0 ? static_cast<unsigned>(-(value + 1)) + 1u : static_cast<unsigned>(value);
    // Digits come out lowest first, and the body runs at least once so that 0 yields one digit.
    do {
        digits[count++] = static_cast<char>(v % 10);
        v /= 10;
    } while (v > 0 && count < 16);
    const float advance = DigitAdvance(height);
    // Centres the row on x = 0: three digits sit at -advance, 0 and advance. The loop reads the
    // array backwards, so 42, stored as 2, 4, places the 4 first.
    const float start = -advance * (count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) AddDigit(*m, digits[count - 1 - i], height, depth, start + advance * i);
    return Finish(m);
}

std::shared_ptr<Mesh> Shapes::RoundedBox(const glm::vec3& size, float radius, int segments) {
    ShapeKey key(ShapeKind::RoundedBox);
    key << size.x << size.y << size.z << radius << segments;
    return Shared(key, [&] {
        return WithShadowStandIn(MakeRoundedBox(size, radius, segments), [&] {
            // The inner call asks for exactly the bevel count, which fails this test, so the
            // recursion stops after one level.
            return segments > kStandInBevel ? RoundedBox(size, radius, kStandInBevel) : nullptr;
        });
    });
}

std::shared_ptr<Mesh> Shapes::Capsule(float radius, float length, Axis axis, int segments, int capRings) {
    ShapeKey key(ShapeKind::Capsule);
    key << radius << length << axis << segments << capRings;
    return Shared(key, [&] {
        return WithShadowStandIn(MakeCapsule(radius, length, axis, segments, capRings), [&] {
            return segments > kStandInSegments || capRings > kStandInRings
                       ? Capsule(radius, length, axis, std::min(segments, kStandInSegments),
                                 std::min(capRings, kStandInRings))
                       : nullptr;
        });
    });
}

std::shared_ptr<Mesh> Shapes::Revolve(const std::vector<glm::vec2>& outline, Axis axis, int segments) {
    ShapeKey key(ShapeKind::Revolve);
    key << axis << segments;
    // Every outline point is part of the key, so a small change in one coordinate makes a new
    // stored mesh.
    for (const glm::vec2& p : outline) key << p.x << p.y;
    return Shared(key, [&] {
        return WithShadowStandIn(MakeRevolve(outline, axis, segments), [&] {
            // Only the steps around the axis are reduced; the outline keeps all its points.
            return segments > kStandInSegments ? Revolve(outline, axis, kStandInSegments) : nullptr;
        });
    });
}

std::shared_ptr<Mesh> Shapes::Cylinder(float radius, float height, Axis axis, int segments) {
    ShapeKey key(ShapeKind::Cylinder);
    key << radius << height << axis << segments;
    return Shared(key, [&] {
        return WithShadowStandIn(MakeCylinder(radius, height, axis, segments), [&] {
            return segments > kStandInSegments ? Cylinder(radius, height, axis, kStandInSegments) : nullptr;
        });
    });
}

std::shared_ptr<Mesh> Shapes::Sphere(float radius, int segments, int rings) {
    ShapeKey key(ShapeKind::Sphere);
    key << radius << segments << rings;
    return Shared(key, [&] {
        return WithShadowStandIn(MakeSphere(radius, segments, rings), [&] {
            // Twice the ring limit because a sphere's rings cover two quarter turns.
            return segments > kStandInSegments || rings > kStandInRings * 2
                       ? Sphere(radius, std::min(segments, kStandInSegments),
                                std::min(rings, kStandInRings * 2))
                       : nullptr;
        });
    });
}

std::shared_ptr<Mesh> Shapes::Plane(float width, float length, int subdivisions, float uvTile) {
    ShapeKey key(ShapeKind::Plane);
    key << width << length << subdivisions << uvTile;
    return Shared(key, [&] { return MakePlane(width, length, subdivisions, uvTile); });
}

std::shared_ptr<Mesh> Shapes::Quad(float width, float height) {
    ShapeKey key(ShapeKind::Quad);
    key << width << height;
    return Shared(key, [&] { return MakeQuad(width, height); });
}

std::shared_ptr<Mesh> Shapes::Digit(int digit, float height, float depth) {
    ShapeKey key(ShapeKind::Digit);
    key << digit << height << depth;
    return Shared(key, [&] { return MakeDigit(digit, height, depth); });
}

std::shared_ptr<Mesh> Shapes::Number(int value, float height, float depth) {
    ShapeKey key(ShapeKind::Number);
    // The signed value is in the key, so 5 and -5 are stored apart although they show the same
    // digits.
    key << value << height << depth;
    return Shared(key, [&] { return MakeNumber(value, height, depth); });
}

}  // namespace engine
