// UIScrollView and UIGrid: lists that scroll inside a clipped window, and the layout of rows.
//
// A scroll view is a widget (its rectangle is the window) on an object that also carries a
// clipping UIPanel; the scroll view keeps the panel's clip region on its rectangle. Its content
// is a child object with a plain UIWidget that it moves: a drag moves it with the finger, a
// release lets it glide and slow down, and past either end it stretches with half the drag and
// springs back when let go. A drag that starts on a button inside the list becomes the list's
// once the finger has moved UIRoot::kDragThreshold, and the button gets no click.
//
// A scroll indicator is a thin rounded bar along the window's edge whose length and place show
// how much of the content is in view and where; it shows while the list is dragged or moving and
// fades out once it comes to rest. Its own widget rectangle is the track, so a view can set the
// track's length (AddIndicator lays it along the right or bottom edge, centred on the window).
//
// A grid lays out its object's active children in order: in fixed cells, so many per line, or as
// a table that stacks them by their own heights (spacers and rows of different sizes).
#pragma once

#include <vector>

#include "engine/widgets/ui_widget.h"

namespace engine {

class UIScrollIndicator;

class UIScrollView : public UIWidget {
  public:
    static constexpr float kSpringStrength = 13.0f;

    UIScrollView();

    // Which axes scroll; vertical only by default.
    void SetAxes(bool horizontal, bool vertical) {
        mAxes = {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f};
    }
    [[nodiscard]] glm::vec2 ScrollAxes() const override { return mAxes; }
    [[nodiscard]] bool IsScrollView() const override { return true; }

    // The moved child: a plain widget whose children are the rows.
    void SetContent(UIWidget* content);
    [[nodiscard]] UIWidget* Content() const { return mContent.Get(); }
    // The content's local position.
    [[nodiscard]] glm::vec2 ContentPosition() const;
    void SetContentPosition(glm::vec2 p);
    // Puts the start of the content (top, or left) at the start of the window and stops.
    void ResetPosition();
    // Glides to a content position, closing 1 - e^(-strength t) of the gap each moment.
    void SpringTo(glm::vec2 contentPosition, float strength = kSpringStrength);
    [[nodiscard]] bool IsDragging() const { return mDragging; }
    [[nodiscard]] bool IsMoving() const;

    [[nodiscard]] UIEvent<UIScrollView&>& OnDragStarted() { return mOnDragStarted; }
    [[nodiscard]] UIEvent<UIScrollView&>& OnDragFinished() { return mOnDragFinished; }

    // The content's bounds in the scroll view's space, from the last layout.
    [[nodiscard]] UIRect ContentBounds();

    // A new child object with an indicator on this view, along its right edge (bottom edge for a
    // horizontal list), `thickness` units wide, `inset` from the edge and from both ends, and
    // centred on the window; its length (the track) is the view's to set afterwards.
    UIScrollIndicator* AddIndicator(float thickness = 6.0f, float inset = 6.0f);

    void Update() override;
    void OnDisable() override;
    void OnTouchDown(const UITouch& t) override;
    void OnTouchMove(const UITouch& t) override;
    void OnTouchUp(const UITouch& t, bool inside) override;
    void OnTouchCancel() override;

  private:
    // How far the content must move to sit inside the window.
    [[nodiscard]] glm::vec2 Overshoot();
    void EndDrag();
    void SyncClip();

    UIEvent<UIScrollView&> mOnDragStarted;
    UIEvent<UIScrollView&> mOnDragFinished;
    Ref<UIWidget> mContent;
    std::vector<UIWidget*> mScratch;
    glm::vec2 mAxes{0.0f, 1.0f};
    glm::vec2 mVelocity{0.0f};
    glm::vec2 mDragStartTouch{0.0f};
    glm::vec2 mDragStartContent{0.0f};
    glm::vec2 mLastTouch{0.0f};
    glm::vec2 mSpringTarget{0.0f};
    float mSpringStrength = 0.0f;
    bool mDragging = false;
    bool mSpring = false;
};

class UIScrollIndicator : public UIWidget {
  public:
    static constexpr float kFadeIn = 0.12f;     // seconds to show
    static constexpr float kHold = 0.4f;        // seconds at rest before fading
    static constexpr float kFadeOut = 0.35f;    // seconds to hide
    static constexpr float kMinLength = 0.12f;  // the bar never shrinks below this share of the track

    UIScrollIndicator();

    void SetScrollView(UIScrollView* view) {
        mView = view;
        MarkLookChanged();
    }
    [[nodiscard]] UIScrollView* ScrollView() const { return mView.Get(); }
    // 0 hidden .. 1 fully shown; multiplies the bar's alpha.
    [[nodiscard]] float Visibility() const { return mVisibility; }
    // The bar in the indicator's own space, from the last drawing; empty when nothing scrolls.
    [[nodiscard]] const UIRect& Bar() const { return mBar; }

    void Update() override;
    void OnDisable() override;
    void OnFill(UIDrawContext& ctx) override;

  private:
    Ref<UIScrollView> mView;
    UIRect mBar;
    float mVisibility = 0.0f;
    float mRest = 0.0f;  // seconds since the list last moved
    int mCircle = -1;    // atlas sprite of the rounded ends
};

class UIGrid : public Component {
  public:
    enum class Arrangement : std::int32_t { Horizontal, Vertical };

    // Fixed cells of w x h, maxPerLine per row (Horizontal) or column (Vertical); 0 = one line.
    void SetCells(glm::vec2 cell, int maxPerLine = 0, Arrangement arrangement = Arrangement::Vertical);
    // Stack children top to bottom by their widget heights, with padding between them.
    void SetTable(float padding);
    // Lays the children out now; call after adding or removing rows.
    void Reposition();

    void Start() override { Reposition(); }

  private:
    glm::vec2 mCell{100.0f};
    int mMaxPerLine = 0;
    Arrangement mArrangement = Arrangement::Vertical;
    float mPadding = 0.0f;
    bool mTable = false;
};

}  // namespace engine
