// UIWidget and UIPanel: the base of every UI element and the layer that groups them.
//
// Widgets are components on GameObjects under a UIRoot, so a view is an object tree made by a
// template and SetActive shows or hides a whole tree. A widget's place is its Transform (local
// position in UI units, y up; scale and z-rotation apply to it and its children) plus a size and a
// pivot: the pivot (0..1 on each axis, 0.5 = centre) is the point of the rectangle that sits on
// the transform's position. A plain UIWidget draws nothing; it groups, blocks touches when made a
// raycast target, and serves as an anchor target.
//
// The root lays the tree out (size and anchors, transforms, clip) and fills its one batched draw
// list (OnFill) only after something in the tree changed; between changes it keeps both. Every
// setter here tells it so when the value changes, and so do transforms, activation and
// components coming and going (see ChangeWatch); a widget kind whose OnFill reads state of its
// own calls MarkLookChanged when that state changes. Widgets are drawn in order of their panel,
// then their depth, then their order in the tree, and touched in the reverse order.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/change_watch.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/ui_types.h"

namespace engine {

class UIRoot;
class UIWidget;
class UIDrawContext;

// Kind tags of the toolkit's components (Component::KindTag), which the root walks by.
inline constexpr std::uint8_t kUIPanelKind = 1;
inline constexpr std::uint8_t kUIWidgetKind = 2;

// Where a widget sits relative to a target rectangle (its anchor target, or the root's screen
// rectangle when there is none). Per axis: Min pins the widget's left (bottom) edge to the
// target's left (bottom) edge plus offset; Max pins its right (top) edge; Centre pins its centre;
// Stretch pins both edges (offsetMin from the target's min edge, offsetMax from its max edge,
// positive inwards) and so sets the size. Anchors are applied at every layout, so a widget stays
// put when the screen changes.
struct UIAnchor {
    enum class Mode : std::int32_t { None, Min, Centre, Max, Stretch };
    Mode horizontal = Mode::None;
    Mode vertical = Mode::None;
    glm::vec2 offset{0.0f};     // Min / Centre / Max
    glm::vec2 offsetMin{0.0f};  // Stretch: left, bottom insets
    glm::vec2 offsetMax{0.0f};  // Stretch: right, top insets
    Ref<UIWidget> target;       // null: the root's screen rectangle

    [[nodiscard]] bool Active() const { return horizontal != Mode::None || vertical != Mode::None; }
};

// One touch as a widget sees it.
struct UITouch {
    int finger = 0;
    glm::vec2 pixel{0.0f};         // screen pixels, top-left origin
    glm::vec2 position{0.0f};      // root UI units, y up
    glm::vec2 local{0.0f};         // the widget's own space (its pivot at the origin)
    glm::vec2 downPosition{0.0f};  // root UI units where the finger went down
};

class UIWidget : public Component {
  public:
    UIWidget() { SetKindTag(kUIWidgetKind); }

    // --- Size and placement (UI units) ---
    [[nodiscard]] glm::vec2 Size() const { return mSize; }
    [[nodiscard]] float Width() const { return mSize.x; }
    [[nodiscard]] float Height() const { return mSize.y; }
    void SetSize(glm::vec2 size);
    void SetWidth(float w) { SetSize({w, mSize.y}); }
    void SetHeight(float h) { SetSize({mSize.x, h}); }
    [[nodiscard]] glm::vec2 Pivot() const { return mPivot; }
    void SetPivot(glm::vec2 pivot) { Change(mPivot, pivot); }
    // The transform's local position in UI units (z is left alone).
    [[nodiscard]] glm::vec2 LocalPosition() const;
    void SetLocalPosition(glm::vec2 p);
    // The widget's rectangle in its own space: the pivot at (0, 0).
    [[nodiscard]] UIRect LocalRect() const;

    // --- Look ---
    // Colour in 0..1 with alpha; alpha multiplies this widget and every widget below it.
    [[nodiscard]] const glm::vec4& Color() const { return mColor; }
    void SetColor(const glm::vec4& c) { Change(mColor, c); }
    [[nodiscard]] float Alpha() const { return mColor.a; }
    void SetAlpha(float a) { Change(mColor.a, a); }
    // Order inside the widget's panel: higher draws on top and is touched first.
    [[nodiscard]] int Depth() const { return mDepth; }
    void SetDepth(int depth) { Change(mDepth, depth); }

    // --- Anchors ---
    [[nodiscard]] const UIAnchor& Anchor() const { return mAnchor; }
    void SetAnchor(const UIAnchor& anchor) {
        mAnchor = anchor;
        MarkLayoutChanged();
    }
    // Pins the widget's pivot-side edges to the target's: e.g. (Max, Max) with offset (-20, -20)
    // keeps it 20 units from the top-right corner. Null target: the screen.
    void AnchorTo(UIAnchor::Mode horizontal, UIAnchor::Mode vertical, glm::vec2 offset = glm::vec2(0.0f),
                  UIWidget* target = nullptr);
    // Fills the target (the screen when null) with insets (left, bottom) and (right, top).
    void StretchTo(UIWidget* target = nullptr, glm::vec2 insetMin = glm::vec2(0.0f),
                   glm::vec2 insetMax = glm::vec2(0.0f));

    // --- Touches ---
    // A raycast target takes the touches that land on it; passive widgets (labels, icons) let
    // them through to what is under them. Interactive widgets are targets from construction.
    [[nodiscard]] bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on) { mRaycastTarget = on; }
    // How far beyond its rectangle the widget still counts as hit (UI units), for small buttons.
    void SetHitPadding(float padding) { mHitPadding = padding; }

    // --- Where the last layout put it ---
    // The widget's own space to root UI units.
    [[nodiscard]] const UIAffine& RootTransform() const { return mRootTransform; }
    // Axis-aligned bounds of the rectangle in root UI units.
    [[nodiscard]] UIRect RootRect() const;
    [[nodiscard]] UIRoot* Root() const { return mRoot; }

    // --- Hooks for widget kinds ---
    // Emits this widget's geometry; the context is set to this widget's space and colour.
    virtual void OnFill(UIDrawContext& /*ctx*/) {}
    // Colour multiplier for the widgets below it, and an extra scale about the widget's centre
    // for it and everything below: buttons use them for press and disabled feedback without
    // touching the transform (which tweens may own).
    [[nodiscard]] virtual glm::vec4 ChildTint() const { return glm::vec4(1.0f); }
    [[nodiscard]] virtual float VisualScale() const { return 1.0f; }
    // Touch routing: Down goes to the topmost target under the finger, which then gets every Move
    // and the Up (inside tells whether the finger is still over it) or a Cancel (its scroll view
    // took the drag, or it was hidden).
    virtual void OnTouchDown(const UITouch& /*t*/) {}
    virtual void OnTouchMove(const UITouch& /*t*/) {}
    virtual void OnTouchUp(const UITouch& /*t*/, bool /*inside*/) {}
    virtual void OnTouchCancel() {}
    // The root's size changed (after the new layout size is known).
    virtual void OnRootResized() {}
    // A scroll view takes over drags that start on the widgets inside it.
    [[nodiscard]] virtual bool IsScrollView() const { return false; }
    // The scroll axes (x, y as 0 or 1), for deciding when a drag is the scroll view's.
    [[nodiscard]] virtual glm::vec2 ScrollAxes() const { return glm::vec2(0.0f); }

    [[nodiscard]] bool HitTest(glm::vec2 rootPosition) const;

  protected:
    // What this widget's OnFill draws changed (its text, sprite, fill...): the root refills its
    // draw list before the next drawing.
    void MarkLookChanged() const {
        if (HasGameObject()) ChangeWatch::BumpLook(GetTransform().Watch());
    }
    // Something the layout reads changed (ChildTint, VisualScale): the root lays out again.
    void MarkLayoutChanged() const {
        if (HasGameObject()) ChangeWatch::Bump(GetTransform().Watch());
    }
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkLayoutChanged();
    }

  private:
    friend class UIRoot;

    glm::vec2 mSize{100.0f, 100.0f};
    glm::vec2 mPivot{0.5f, 0.5f};
    glm::vec4 mColor{1.0f};
    int mDepth = 0;
    float mHitPadding = 0.0f;
    bool mRaycastTarget = false;
    UIAnchor mAnchor;
    // Layout results, written by the root.
    UIAffine mRootTransform;
    UIRoot* mRoot = nullptr;
};

// UIPanel: a drawing and input layer. Its depth orders it among its sibling panels (higher on top);
// a panel inside another draws above its parent's own widgets. Its alpha multiplies everything in
// it. With clipping on, its widgets (and nested panels) are cut to the clip region: a rectangle in
// the panel's own space, centred on clip centre + clip offset; scroll views move the offset.
class UIPanel : public Component {
  public:
    UIPanel() { SetKindTag(kUIPanelKind); }

    [[nodiscard]] int Depth() const { return mDepth; }
    void SetDepth(int depth) { Change(mDepth, depth); }
    [[nodiscard]] float Alpha() const { return mAlpha; }
    void SetAlpha(float a) { Change(mAlpha, a); }

    [[nodiscard]] bool Clipping() const { return mClipping; }
    void SetClipping(bool on) { Change(mClipping, on); }
    // Clip region: centre (x, y) and size (w, h) in panel units.
    [[nodiscard]] glm::vec4 ClipRegion() const { return {mClipCentre, mClipSize}; }
    void SetClipRegion(glm::vec4 region) {
        Change(mClipCentre, glm::vec2(region.x, region.y));
        Change(mClipSize, glm::vec2(region.z, region.w));
    }
    [[nodiscard]] glm::vec2 ClipOffset() const { return mClipOffset; }
    void SetClipOffset(glm::vec2 offset) { Change(mClipOffset, offset); }
    // The clip rectangle in the panel's own space.
    [[nodiscard]] UIRect ClipRect() const {
        const glm::vec2 c = mClipCentre + mClipOffset;
        return {c - mClipSize * 0.5f, c + mClipSize * 0.5f};
    }

  private:
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        if (HasGameObject()) ChangeWatch::Bump(GetTransform().Watch());
    }

    int mDepth = 0;
    float mAlpha = 1.0f;
    bool mClipping = false;
    glm::vec2 mClipCentre{0.0f};
    glm::vec2 mClipSize{100.0f};
    glm::vec2 mClipOffset{0.0f};
};

// Where a widget's OnFill writes: quads and triangles in the widget's own space, turned into
// pixels and tinted by the widget's final colour.
class UIDrawContext {
  public:
    // The final colour: the widget's colour times its inherited tint and alpha.
    [[nodiscard]] const glm::vec4& Tint() const { return mTint; }
    void SetTint(const glm::vec4& tint) { mTint = tint; }
    // Quad over a local rectangle; uvMin is at the rectangle's top-left corner.
    void Quad(UITextureId texture, const UIRect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
              const glm::vec4& colour);
    // Quad from four local corners in order top-left, top-right, bottom-right, bottom-left.
    void Quad(UITextureId texture, const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4],
              const glm::vec4& colour);
    void Triangle(UITextureId texture, const glm::vec2 (&p)[3], const glm::vec2 (&uv)[3],
                  const glm::vec4& colour);

  private:
    friend class UIRoot;
    void Begin(UITextureId texture);
    std::uint32_t Vertex(glm::vec2 local, glm::vec2 uv, std::uint32_t rgba);

    UIDrawList* mList = nullptr;
    UIAffine mToPixels;
    glm::vec4 mTint{1.0f};
    UIClipRect mClip;
};

}  // namespace engine
