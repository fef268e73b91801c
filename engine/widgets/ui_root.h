// UIRoot: the top of a widget tree. It fits the reference screen to the real one, lays the tree
// out, routes touches and the back key, and fills the frame's one draw list.
//
// Screen fitting. The UI is authored for a 720 x 1280 portrait screen. The root scales it by
//   scale = min(screenWidth / 720, screenHeight / 1280)   (pixels per UI unit)
// so the reference rectangle always fits whole: on 9:16 to 9:21 phones the width decides (720
// units across, 1280 to 1680 units tall), on 3:4 tablets the height decides (1280 units tall,
// 960 across). The spare length goes to the long axis, where anchored widgets spread out to the
// screen edges; centred content stays inside the reference rectangle on every device.
//
// Per frame. Input is routed by HandleTouch (which lays out first, so it sees the tree as it is),
// widgets animate in their own Update, and after LateUpdate the canvas lays the tree out (drawn
// frame or not) and, when the frame is drawn, fills the draw list from that layout. Both are
// kept between frames and redone only after something in the tree changed (ChangeWatch): a
// frame where nothing moved, appeared or changed its look costs a few comparisons. A layout that
// itself moved something (an anchor following a widget laid out after it) counts as a change,
// so the next one runs too, until the tree is settled.
// Nothing allocates once the buffers have grown to the screen's size.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/widgets/ui_types.h"
#include "engine/widgets/ui_widget.h"

namespace engine {

class Scene;

class UIRoot : public Component {
  public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;
    // A finger that moves this far (UI units) inside a scroll view drags the list instead of
    // pressing what it started on.
    static constexpr float kDragThreshold = 14.0f;

    // A new object named "UI Root" carrying a root and its base panel (depth 0).
    static UIRoot* Create(Scene& scene);

    UIRoot();
    ~UIRoot() override;

    // --- Screen ---
    // Sets the screen size in pixels; on a change the tree is laid out again and the resize
    // listeners run.
    void SetScreenSize(int widthPixels, int heightPixels);
    [[nodiscard]] int ScreenWidth() const { return mScreenW; }
    [[nodiscard]] int ScreenHeight() const { return mScreenH; }
    // Pixels per UI unit.
    [[nodiscard]] float Scale() const { return mScale; }
    // The scale for a screen: the reference rectangle fitted inside it.
    [[nodiscard]] static float FitScale(int widthPixels, int heightPixels);
    // The screen in UI units (720 wide on a 9:16 phone).
    [[nodiscard]] float Width() const { return static_cast<float>(mScreenW) / mScale; }
    [[nodiscard]] float Height() const { return static_cast<float>(mScreenH) / mScale; }
    [[nodiscard]] UIRect ScreenRect() const {
        return {{-Width() * 0.5f, -Height() * 0.5f}, {Width() * 0.5f, Height() * 0.5f}};
    }
    [[nodiscard]] glm::vec2 PixelToRoot(glm::vec2 pixel) const;
    [[nodiscard]] glm::vec2 RootToPixel(glm::vec2 position) const;
    // Runs after every screen-size change, with this root.
    [[nodiscard]] UIEvent<UIRoot&>& OnScreenResize() { return mOnResize; }

    // --- Input ---
    // Routes one event. Down goes to the topmost raycast target under the finger (highest panel,
    // then highest depth, then latest in the tree); the finger's Moves and its Up follow it. Back
    // runs the back listeners. Returns true when the UI took the event; false means it belongs to
    // the game's gesture layer (a Down on no widget, and everything that finger does after).
    bool HandleTouch(const UIInputEvent& event);
    // The back key's listeners; a Back event counts as taken when there is at least one.
    [[nodiscard]] UIEvent<>& OnBack() { return mOnBack; }
    // True while some finger is held on a widget.
    [[nodiscard]] bool HasCapturedTouch() const;

    // --- Layout and drawing ---
    // Brings the layout up to date: when something in the tree changed since the last one, walks
    // the tree, applies anchors and computes every widget's root transform, clip and colour.
    void Layout();
    // Lays out and fills the draw list for this frame.
    const UIDrawList& BuildDrawList();
    // Brings the draw list up to date with the last Layout (refilled only when the layout ran
    // since or a widget's look changed), changing nothing a widget or touch can see.
    const UIDrawList& FillDrawList();
    [[nodiscard]] const UIDrawList& DrawList() const { return mDrawList; }
    // Forgets the layout, so the next Layout walks the tree and the next fill redoes the list (to
    // check the kept ones against fresh ones).
    void Invalidate() { mLaidOut = false; }
    // Bumped each time the draw list is refilled, for whoever converts it further.
    [[nodiscard]] std::uint32_t DrawListVersion() const { return mFillCount; }
    // How many times the tree was walked, and the list filled, since the root was made.
    [[nodiscard]] std::uint32_t LayoutCount() const { return mLayoutCount; }
    [[nodiscard]] std::uint32_t FillCount() const { return mFillCount; }
    // Widgets drawn by the last layout, bottom to top.
    [[nodiscard]] std::size_t WidgetCount() const { return mWidgets.size(); }

    void Awake() override;
    // Shown or hidden with an object above the tree, which the watch does not see.
    void OnEnable() override { ChangeWatch::Bump(mWatch); }
    void OnDisable() override { ChangeWatch::Bump(mWatch); }
    void OnDestroy() override;

  private:
    struct PanelRecord {
        UIPanel* panel;
        int parent;
        int order;
        float alpha;
        UIRect clip;  // root units, when clipped
        bool clipped;
    };
    struct WidgetRecord {
        UIWidget* widget;
        int panelOrder;
        int depth;
        int sequence;
        int panel;
        UIAffine visual;  // own space to root units, with ancestors' press scale
        glm::vec4 colour;
        UIWidget* scroll;  // nearest enclosing scroll view, not the widget itself
    };
    struct VisitState {
        int panel;
        UIAffine visual;
        glm::vec4 tint;
        UIWidget* scroll;
    };
    struct Finger {
        int id = -1;
        bool claimed = false;
        bool dragTaken = false;
        Ref<UIWidget> widget;
        Ref<UIWidget> scroll;
        glm::vec2 down{0.0f};
    };

    void Walk();
    void Visit(Transform& t, VisitState state, const glm::mat4& rootInverse);
    void ApplyAnchor(UIWidget& w, const glm::mat4& rootInverse);
    void OrderPanels(int parent, int& counter);
    [[nodiscard]] UIClipRect PixelClip(int panel) const;
    Finger* FindFinger(int id);
    [[nodiscard]] UITouch MakeTouch(const Finger& f, const UIInputEvent& e, const UIWidget& w) const;

    int mScreenW = static_cast<int>(kReferenceWidth);
    int mScreenH = static_cast<int>(kReferenceHeight);
    float mScale = 1.0f;
    int mSequence = 0;

    // The change watch on this root's tree, and what its counters read when the layout and the
    // draw list were last made.
    ChangeWatch::Id mWatch = ChangeWatch::kNone;
    std::uint32_t mLaidStructure = 0;
    std::uint32_t mFilledLook = 0;
    std::uint32_t mFilledLayout = 0;
    std::uint32_t mLayoutCount = 0;
    std::uint32_t mFillCount = 0;
    bool mLaidOut = false;

    std::vector<PanelRecord> mPanels;
    std::vector<WidgetRecord> mWidgets;
    std::array<Finger, 10> mFingers{};
    UIDrawList mDrawList;
    UIEvent<UIRoot&> mOnResize;
    UIEvent<> mOnBack;
};

}  // namespace engine
