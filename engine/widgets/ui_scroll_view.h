// UIScrollView and UIGrid: lists that scroll inside a clipped window, and the layout of rows.
//
// A scroll view is a widget (its rectangle is the window) on an object that also carries a
// clipping UIPanel; the scroll view keeps the panel's clip region on its rectangle. Its content
// is a child object with a plain UIWidget that it moves: a drag moves it with the finger, a
// release lets it glide and slow down, and past either end it stretches with half the drag and
// springs back when let go. A drag that starts on a button inside the list becomes the list's
// once the finger has moved UIRoot::kDragThreshold, and the button gets no click.
//
// A grid lays out its object's active children in order: in fixed cells, so many per line, or as
// a table that stacks them by their own heights (spacers and rows of different sizes).
#pragma once

#include <vector>

#include "engine/widgets/ui_widget.h"

namespace engine {

class UIScrollView : public UIWidget {
public:
    static constexpr float kSpringStrength = 13.0f;

    UIScrollView();

    // Which axes scroll; vertical only by default.
    void SetAxes(bool horizontal, bool vertical) { mAxes = {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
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
