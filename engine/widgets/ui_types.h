// UI types: what the widget toolkit hands the renderer and what it takes from input.
//
// Contents
//   1. Geometry      UIRect, UIAffine
//   2. Draw list     UIVertex, UIDrawCommand, UIDrawList, UITextureId
//   3. Input         UIInputEvent (the plain event the platform's input is translated into)
//   4. Events        UIEvent<Args...>, listeners registered once at build time
//
// Coordinates. Widgets live in UI units: the root is centred on (0, 0), x right, y up, and spans
// the root's Width() x Height() (720 wide on a 9:16 phone). The draw list is in screen pixels with
// the origin at the top-left corner and y down, which is what an orthographic projection
// (0, W, H, 0) and glScissor (after flipping y) expect.
#pragma once

#include "engine/render/graphics.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// ---------------------------------------------------------------------------------------------
// 1. Geometry
// ---------------------------------------------------------------------------------------------

// Axis-aligned rectangle by its corners (min inclusive, max exclusive for pixel work).
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    [[nodiscard]] float Width() const { return max.x - min.x; }
    [[nodiscard]] float Height() const { return max.y - min.y; }
    [[nodiscard]] glm::vec2 Size() const { return max - min; }
    [[nodiscard]] glm::vec2 Centre() const { return (min + max) * 0.5f; }
    [[nodiscard]] bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    [[nodiscard]] bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    [[nodiscard]] UIRect Intersect(const UIRect& o) const {
        UIRect r{glm::max(min, o.min), glm::min(max, o.max)};
        if (r.Empty()) r.max = r.min;
        return r;
    }
};

// 2D affine map p' = x * p.x + y * p.y + t (the columns of a 2x3 matrix).
struct UIAffine {
    glm::vec2 x{1.0f, 0.0f};
    glm::vec2 y{0.0f, 1.0f};
    glm::vec2 t{0.0f};

    [[nodiscard]] glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
    [[nodiscard]] glm::vec2 ApplyVector(glm::vec2 v) const { return x * v.x + y * v.y; }
    // this after o: (this * o)(p) = this(o(p)).
    [[nodiscard]] UIAffine operator*(const UIAffine& o) const {
        return {ApplyVector(o.x), ApplyVector(o.y), Apply(o.t)};
    }
    [[nodiscard]] UIAffine Inverse() const {
        const float det = x.x * y.y - y.x * x.y;
        if (det == 0.0f) return {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
        const float id = 1.0f / det;
        UIAffine r;
        r.x = glm::vec2(y.y, -x.y) * id;
        r.y = glm::vec2(-y.x, x.x) * id;
        r.t = -(r.x * t.x + r.y * t.y);
        return r;
    }
    [[nodiscard]] static UIAffine Translation(glm::vec2 d) { return {{1, 0}, {0, 1}, d}; }
    // Uniform scale by s about point c.
    [[nodiscard]] static UIAffine ScaleAbout(glm::vec2 c, float s) { return {{s, 0}, {0, s}, c - c * s}; }
};

// ---------------------------------------------------------------------------------------------
// 2. Draw list
// ---------------------------------------------------------------------------------------------

// An opaque texture id; the renderer maps it to its own texture. 0 is "none" (draws untextured
// white), 1 is the toolkit's atlas (sprites and glyphs, see UIAtlas); other values are handed out
// by the renderer, e.g. for render textures shown in a UITexture.
struct UITextureId {
    std::uint32_t value = 0;
    friend bool operator==(UITextureId a, UITextureId b) { return a.value == b.value; }
    friend bool operator!=(UITextureId a, UITextureId b) { return a.value != b.value; }
};
inline constexpr UITextureId kUIAtlasTexture{1};

// 20 bytes: position in pixels (top-left origin, y down), texture coordinates (v = 0 at the top
// row of the image), colour as RGBA8 with straight (not premultiplied) alpha, r in the low byte.
using UIVertex = Vertex2D;  // the renderer draws the list as it is
static_assert(sizeof(UIVertex) == 20);

// Packs a colour in 0..1 into the vertex format.
[[nodiscard]] inline std::uint32_t PackRGBA(const glm::vec4& c) {
    const glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<std::uint32_t>(k.r) | (static_cast<std::uint32_t>(k.g) << 8) |
           (static_cast<std::uint32_t>(k.b) << 16) | (static_cast<std::uint32_t>(k.a) << 24);
}

// Pixel scissor box, top-left origin. A command with clipped == false covers the whole screen.
struct UIClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool clipped = false;
    friend bool operator==(const UIClipRect& a, const UIClipRect& b) {
        return a.clipped == b.clipped &&
               (!a.clipped || (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h));
    }
};

// Draw indices [firstIndex, firstIndex + indexCount) as triangles with one texture and scissor.
struct UIDrawCommand {
    UITextureId texture;
    UIClipRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// One frame of UI: draw the commands in order, each as a batch of triangles, with blending
// src-alpha / one-minus-src-alpha, no depth test, no culling (mirrored widgets wind backwards).
// The vectors are cleared, never shrunk, so after the first frames nothing is allocated.
struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    int screenWidth = 0;
    int screenHeight = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// ---------------------------------------------------------------------------------------------
// 3. Input
// ---------------------------------------------------------------------------------------------

// The toolkit's view of one input event, in screen pixels (top-left origin). The platform's
// touch layer translates into this and asks UIRoot::HandleTouch whether the UI took it.
struct UIInputEvent {
    enum class Type : std::int32_t { Down, Move, Up, Cancel, Back };
    Type type = Type::Down;
    int finger = 0;
    glm::vec2 pixel{0.0f};
};

// ---------------------------------------------------------------------------------------------
// 4. Events
// ---------------------------------------------------------------------------------------------

// A multicast event. Listeners are added when a view is built and stay; invoking builds nothing.
// A listener may add or remove listeners (its own included) or destroy the sender's view while
// the event is being delivered: removals take effect at once, additions after this delivery.
template <class... Args>
class UIEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Room for a button's usual listeners, taken when the widget is built rather than when a view
    // first wires itself up in play.
    UIEvent() { mEntries.reserve(2); }

    // Returns an id for Remove.
    int Add(Handler handler) {
        assert(handler && "UIEvent::Add needs a callable");
        return Push({0, std::move(handler), {}, true});
    }
    // Binds a member function of an object that outlives the event (a view and its own widgets).
    // The binding is kept as it is, not wrapped in a Handler, so it allocates nothing.
    template <class T>
    int Add(T* object, void (T::*method)(Args...)) {
        assert(object && method && "UIEvent::Add needs an object and a method");
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(Bound::method));
        Bound b;
        b.object = object;
        std::memcpy(b.method, &method, sizeof(Method));
        b.call = [](const Bound& self, Args... a) {
            Method m;
            std::memcpy(&m, self.method, sizeof(Method));
            (static_cast<T*>(self.object)->*m)(a...);
        };
        return Push({0, {}, b, true});
    }
    void Remove(int id) {
        for (Entry& e : mEntries) {
            if (e.id == id) e.live = false;
        }
        for (Entry& e : mPending) {
            if (e.id == id) e.live = false;
        }
        Compact();
    }
    void Clear() {
        for (Entry& e : mEntries) e.live = false;
        mPending.clear();
        Compact();
    }
    [[nodiscard]] bool Empty() const {
        for (const Entry& e : mEntries) {
            if (e.live) return false;
        }
        return mPending.empty();
    }
    void Invoke(Args... args) {
        ++mDispatching;
        const std::size_t n = mEntries.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Entry& e = mEntries[i];
            if (!e.live) continue;
            if (e.bound.call) {
                e.bound.call(e.bound, args...);
            } else {
                e.fn(args...);
            }
        }
        --mDispatching;
        Compact();
    }

  private:
    struct Bound {
        struct Any;
        void* object = nullptr;
        // The member function pointer's bytes, as big as any class's (virtual bases included).
        alignas(void*) unsigned char method[sizeof(void(Any::*)())] = {};
        void (*call)(const Bound&, Args...) = nullptr;
    };
    struct Entry {
        int id;
        Handler fn;
        Bound bound;
        bool live;
    };
    int Push(Entry e) {
        const int id = mNextId++;
        e.id = id;
        (mDispatching > 0 ? mPending : mEntries).push_back(std::move(e));
        return id;
    }
    void Compact() {
        if (mDispatching > 0) return;
        std::erase_if(mEntries, [](const Entry& e) { return !e.live; });
        for (Entry& e : mPending) {
            if (e.live) mEntries.push_back(std::move(e));
        }
        mPending.clear();
    }

    std::vector<Entry> mEntries;
    std::vector<Entry> mPending;
    int mNextId = 1;
    int mDispatching = 0;
};

}  // namespace engine
