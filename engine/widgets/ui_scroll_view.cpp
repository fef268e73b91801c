/*
 * Moves a clipped list under a finger, lets it glide and spring back, shows its place with a
 * fading bar, and sets out rows and cells. Touch handlers place the content directly, while Update
 * measures its speed during a drag and moves it after the release. Overshoot compares the
 * content's bounds with the view and is the shared correction for dragging, gliding and resetting.
 * The indicator reads the same bounds to size its bar. The grid places its children when
 * Reposition is called, not when its settings change.
 */
#include "engine/widgets/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_atlas.h"

namespace engine {

namespace {

// Every widget at and below t, hidden ones included, by the toolkit's kind tag (this runs every
// frame a list is on screen).
void CollectWidgets(const Transform& t, std::vector<UIWidget*>& out) {
    for (const auto& c : t.GetGameObject().Components()) {
        if (c->KindTag() == kUIWidgetKind) out.push_back(static_cast<UIWidget*>(c.get()));
    }
    for (const Transform* child : t.Children()) CollectWidgets(*child, out);
}

constexpr float kMomentumDecay = 3.0f;    // velocity falls by e^-3 a second when gliding
constexpr float kOvershootDecay = 20.0f;  // and fast once past an end
constexpr float kRubber = 0.5f;           // share of the drag applied past an end
}  // namespace

// ---------------------------------------------------------------------------------------------
// UIScrollView
// ---------------------------------------------------------------------------------------------

UIScrollView::UIScrollView() {
    SetRaycastTarget(true);
    mScratch.reserve(64);
}

void UIScrollView::SetContent(UIWidget* content) {
    // As a direct child, the content has its local position in this view's space, which
    // ContentBounds and the dragging code rely on.
    assert((!content || content->GetTransform().Parent() == &GetTransform()) &&
           "scroll content must be a direct child");
    mContent = content;
}

glm::vec2 UIScrollView::ContentPosition() const {
    const UIWidget* c = mContent.Get();
    return c ? c->LocalPosition() : glm::vec2(0.0f);
}

void UIScrollView::SetContentPosition(glm::vec2 p) {
    if (UIWidget* c = mContent.Get()) c->SetLocalPosition(p);
}

UIRect UIScrollView::ContentBounds() {
    UIWidget* c = mContent.Get();
    if (!c) return {};
    // Hidden rows are gathered too and skipped below: the list's room then grows when its rows
    // are made, not at the first look at them.
    mScratch.clear();
    CollectWidgets(c->GetTransform(), mScratch);
    // Root transforms date from the last layout, but the content may have moved since, as it does
    // within OnTouchMove. Measuring the rows relative to the content cancels that lag, and adding
    // its current position at the end gives up-to-date bounds.
    const UIAffine toContent = c->RootTransform().Inverse();
    bool any = false;
    UIRect b;
    for (UIWidget* w : mScratch) {
        // The content widget itself is left out, so its own size does not affect the scroll range.
        if (w == c || !w->Root() || !w->GetGameObject().ActiveInHierarchy()) continue;
        const UIRect r = w->RootRect();
        const glm::vec2 p0 = toContent.Apply(r.min), p1 = toContent.Apply(r.max);
        const UIRect local{glm::min(p0, p1), glm::max(p0, p1)};
        // The first row replaces the default rectangle, which would otherwise be counted as part
        // of the bounds.
        if (!any) b = local;
        b.min = glm::min(b.min, local.min);
        b.max = glm::max(b.max, local.max);
        any = true;
    }
    const glm::vec2 at = c->LocalPosition();
    // With no visible rows the bounds shrink to a point at the content's position.
    return any ? UIRect{b.min + at, b.max + at} : UIRect{at, at};
}

// Returns the move that brings the content back in range, or zero. With a view from -300 to 300,
// content from -750 to 250 gives y = 50 to close the gap at the top, and content from -200 to 800
// gives y = -100 to close the one at the bottom.
glm::vec2 UIScrollView::Overshoot() {
    const UIRect v = LocalRect();
    const UIRect b = ContentBounds();
    glm::vec2 d(0.0f);
    if (mAxes.y > 0.0f) {
        // Content shorter than the view is held at the top, so it cannot rest anywhere else.
        if (b.Height() <= v.Height() || b.max.y < v.max.y)
            d.y = v.max.y - b.max.y;
        else if (b.min.y > v.min.y)
            d.y = v.min.y - b.min.y;
    }
    if (mAxes.x > 0.0f) {
        // The same rule as for y, with the left edge as the start.
        if (b.Width() <= v.Width() || b.min.x > v.min.x)
            d.x = v.min.x - b.min.x;
        else if (b.max.x < v.max.x)
            d.x = v.max.x - b.max.x;
    }
    return d;
}

void UIScrollView::ResetPosition() {
    mVelocity = glm::vec2(0.0f);
    mSpring = false;
    // Removes only the overshoot: a list resting part of the way along stays there, while one that
    // fits the view goes to its start.
    SetContentPosition(ContentPosition() + Overshoot());
}

void UIScrollView::SpringTo(glm::vec2 contentPosition, float strength) {
    mSpring = true;
    // The target is not limited to the scroll range; past an end, Update pulls the content back
    // once the spring has finished.
    mSpringTarget = contentPosition;
    mSpringStrength = strength;
    mVelocity = glm::vec2(0.0f);
}

bool UIScrollView::IsMoving() const {
    return mDragging || mSpring || glm::length(mVelocity) > 0.0f;
}

void UIScrollView::SyncClip() {
    if (auto* panel = GetComponent<UIPanel>()) {
        const UIRect r = LocalRect();
        panel->SetClipping(true);
        panel->SetClipRegion({r.Centre().x, r.Centre().y, r.Width(), r.Height()});
        panel->SetClipOffset(glm::vec2(0.0f));
    }
}

void UIScrollView::Update() {
    // Runs before the early returns, so the clip follows the view's size even with no content.
    SyncClip();
    if (!mContent) return;
    const float dt = Time::UnscaledDeltaTime();
    // The speed below divides by dt.
    if (dt <= 0.0f) return;
    glm::vec2 pos = ContentPosition();
    if (mDragging) {
        // Averages the old speed with this frame's: from rest, two frames at 600 give 300, then
        // 450. A finger held still halves it each frame, so a list that is stopped before release
        // hardly glides. Despite its name, mLastTouch holds the content's position.
        mVelocity = glm::mix(mVelocity, (pos - mLastTouch) / dt, 0.5f);
        mLastTouch = pos;
        return;
    }
    if (mSpring) {
        // Covers the same share of the remaining way in the same time at any frame rate: strength
        // 10 over 0.1 s covers 1 - e^-1, about 63%.
        pos += (mSpringTarget - pos) * (1.0f - std::exp(-mSpringStrength * dt));
        // The exponential approach never quite arrives, so the last half unit is jumped.
        if (glm::length(mSpringTarget - pos) < 0.5f) {
            pos = mSpringTarget;
            mSpring = false;
        }
        SetContentPosition(pos);
        return;
    }
    const glm::vec2 over = Overshoot();
    if (glm::length(over) > 0.01f) {
        // Past an end the glide is braked hard while the spring closes part of the gap, so a fast
        // flick runs over a little and then returns.
        mVelocity *= std::exp(-kOvershootDecay * dt);
        glm::vec2 step = over * (1.0f - std::exp(-kSpringStrength * dt));
        if (glm::length(over) < 0.5f) step = over;
        pos += mVelocity * dt + step;
    } else if (glm::length(mVelocity) > 0.0f) {
        pos += mVelocity * dt;
        // A glide of 300 units a second is down to about 15 after one second, and below 5 it
        // stops.
        mVelocity *= std::exp(-kMomentumDecay * dt);
        if (glm::length(mVelocity) < 5.0f) mVelocity = glm::vec2(0.0f);
    } else {
        // At rest the position is not written, so this step does not move the content.
        return;
    }
    SetContentPosition(pos);
}

void UIScrollView::OnDisable() {
    // Ends the drag without invoking mOnDragFinished; later moves and the release of that finger
    // are then ignored.
    mDragging = false;
    mSpring = false;
    mVelocity = glm::vec2(0.0f);
}

void UIScrollView::OnTouchDown(const UITouch& t) {
    mDragging = true;
    mSpring = false;
    mVelocity = glm::vec2(0.0f);
    mDragStartTouch = t.position;
    mDragStartContent = ContentPosition();
    // Starts the speed measurement at the content's present place, so the first frame does not see
    // a jump.
    mLastTouch = mDragStartContent;
    mOnDragStarted.Invoke(*this);
}

void UIScrollView::OnTouchMove(const UITouch& t) {
    if (!mDragging || !mContent) return;
    // The drag is converted as a direction, without the view's own position, and a locked axis is
    // multiplied by zero. It is measured from the start of the drag, so neither rounding nor the
    // pull-back below adds up from move to move.
    const glm::vec2 delta = RootTransform().Inverse().ApplyVector(t.position - mDragStartTouch) * mAxes;
    // Placed at the full drag first because Overshoot reads the current position; then half of the
    // excess is given back, so 100 units past an end show as 50.
    SetContentPosition(mDragStartContent + delta);
    const glm::vec2 over = Overshoot();
    SetContentPosition(mDragStartContent + delta + over * kRubber);
}

void UIScrollView::EndDrag() {
    if (!mDragging) return;
    mDragging = false;
    mOnDragFinished.Invoke(*this);
}

void UIScrollView::OnTouchUp(const UITouch&, bool) {
    EndDrag();
}
void UIScrollView::OnTouchCancel() {
    EndDrag();
}

UIScrollIndicator* UIScrollView::AddIndicator(float thickness, float inset) {
    // Made a child of the view and not of the content, so it neither scrolls with the rows nor
    // counts in ContentBounds.
    GameObject* o = GetScene().CreateObject("Scroll Indicator", &GetTransform());
    auto* bar = o->AddComponent<UIScrollIndicator>();
    bar->SetScrollView(this);
    bar->SetDepth(1000);  // over the rows, which share this view's panel
    const bool vertical = mAxes.y > 0.0f;
    if (vertical) {
        // The inset is taken off both ends: a view 600 tall with an inset of 10 gets a bar track
        // of 580.
        bar->SetSize({thickness, Height() - 2.0f * inset});
        bar->AnchorTo(UIAnchor::Mode::Max, UIAnchor::Mode::Centre, {-inset, 0.0f}, this);
    } else {
        bar->SetSize({Width() - 2.0f * inset, thickness});
        bar->AnchorTo(UIAnchor::Mode::Centre, UIAnchor::Mode::Min, {0.0f, inset}, this);
    }
    return bar;
}

// ---------------------------------------------------------------------------------------------
// UIScrollIndicator
// ---------------------------------------------------------------------------------------------

UIScrollIndicator::UIScrollIndicator() {
    SetColor({0.16f, 0.2f, 0.3f, 0.5f});  // dark, for the light cards lists sit on
    mCircle = UIAtlas::Shared().FindSprite("circle");
}

void UIScrollIndicator::Update() {
    const float dt = Time::UnscaledDeltaTime();
    const UIScrollView* view = mView.Get();
    const float was = mVisibility;
    if (view && view->IsActiveAndEnabled() && view->IsMoving()) {
        mRest = 0.0f;
        mVisibility = std::min(1.0f, mVisibility + dt / kFadeIn);
    } else {
        // Counts the time since the last movement; fading starts only after kHold, so short pauses
        // do not make the bar flicker.
        mRest += dt;
        if (mRest > kHold) mVisibility = std::max(0.0f, mVisibility - dt / kFadeOut);
    }
    // Marked only on a real change, so a bar that is fully shown or fully hidden does not by
    // itself cause the draw list to be refilled.
    if (mVisibility != was) MarkLookChanged();
}

void UIScrollIndicator::OnDisable() {
    if (mVisibility != 0.0f) MarkLookChanged();
    mVisibility = 0.0f;
    mRest = 0.0f;
}

void UIScrollIndicator::OnFill(UIDrawContext& ctx) {
    // Cleared first, so each early return below leaves no bar from an earlier fill.
    mBar = {};
    UIScrollView* view = mView.Get();
    if (!view || mVisibility <= 0.0f || mCircle < 0) return;
    const int axis = view->ScrollAxes().y > 0.0f ? 1 : 0;
    const UIRect window = view->LocalRect();
    const UIRect content = view->ContentBounds();
    const float windowLen = window.max[axis] - window.min[axis];
    const float contentLen = content.max[axis] - content.min[axis];
    // The margin also keeps travel above 0.5, so the division by it further down is sound.
    if (contentLen <= windowLen + 0.5f) return;  // nothing to scroll

    // How far along the content the window is: 0 at the start (top, or left), 1 at the end.
    const float travel = contentLen - windowLen;
    // With y up, scrolling towards the end raises the content's top above the window's, and that
    // height is the distance scrolled.
    const float along = axis == 1 ? content.max.y - window.max.y : window.min.x - content.min.x;
    // Past an end the bar shortens by the overshoot, as the content stretches.
    const float over = along < 0.0f ? -along : std::max(0.0f, along - travel);
    const UIRect track = LocalRect();
    const float trackLen = track.max[axis] - track.min[axis];
    const float thickness = track.max[1 - axis] - track.min[1 - axis];
    // The bar takes the window's share of the content: window 600, content 1000 and track 580 give
    // 348. Scrolled by 100 of 400, t is 0.25 and the bar starts 0.25 * 232 = 58 from the track's
    // start.
    float len = trackLen * windowLen / contentLen - over * trackLen / windowLen;
    // At least as long as it is thick, so the two round ends fit without overlapping.
    len = std::max({len, trackLen * kMinLength, thickness});
    const float t = std::clamp(along / travel, 0.0f, 1.0f);

    UIRect bar = track;
    // The vertical start is the top, so the bar is measured down from there as t grows.
    if (axis == 1) {
        bar.max.y = track.max.y - t * (trackLen - len);
        bar.min.y = bar.max.y - len;
    } else {
        bar.min.x = track.min.x + t * (trackLen - len);
        bar.max.x = bar.min.x + len;
    }
    mBar = bar;

    // Two half circles for the ends and a band of the circle's middle row between them.
    const UISpriteInfo& c = UIAtlas::Shared().Sprite(mCircle);
    const glm::vec2 uvMid = (c.uvMin + c.uvMax) * 0.5f;
    glm::vec4 colour = ctx.Tint();
    colour.a *= mVisibility;
    const float r = thickness * 0.5f;
    if (axis == 1) {
        ctx.Quad(kUIAtlasTexture, {{bar.min.x, bar.max.y - r}, bar.max}, c.uvMin, {c.uvMax.x, uvMid.y},
                 colour);
        ctx.Quad(kUIAtlasTexture, {{bar.min.x, bar.min.y + r}, {bar.max.x, bar.max.y - r}},
                 {c.uvMin.x, uvMid.y}, {c.uvMax.x, uvMid.y}, colour);
        ctx.Quad(kUIAtlasTexture, {bar.min, {bar.max.x, bar.min.y + r}}, {c.uvMin.x, uvMid.y}, c.uvMax,
                 colour);
    } else {
        ctx.Quad(kUIAtlasTexture, {bar.min, {bar.min.x + r, bar.max.y}}, c.uvMin, {uvMid.x, c.uvMax.y},
                 colour);
        ctx.Quad(kUIAtlasTexture, {{bar.min.x + r, bar.min.y}, {bar.max.x - r, bar.max.y}},
                 {uvMid.x, c.uvMin.y}, {uvMid.x, c.uvMax.y}, colour);
        ctx.Quad(kUIAtlasTexture, {{bar.max.x - r, bar.min.y}, bar.max}, {uvMid.x, c.uvMin.y}, c.uvMax,
                 colour);
    }
}

// ---------------------------------------------------------------------------------------------
// UIGrid
// ---------------------------------------------------------------------------------------------

void UIGrid::SetCells(glm::vec2 cell, int maxPerLine, Arrangement arrangement) {
    mCell = cell;
    mMaxPerLine = maxPerLine;
    mArrangement = arrangement;
    // Cells and table are exclusive modes: the setter called last decides which one the next
    // Reposition uses.
    mTable = false;
}

void UIGrid::SetTable(float padding) {
    mPadding = padding;
    mTable = true;
}

void UIGrid::Reposition() {
    Transform& t = GetTransform();
    int index = 0;
    float y = 0.0f;
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Transform& child = *t.Child(i);
        GameObject& go = child.GetGameObject();
        // Hidden children take no place, so the rest close up. The child's own flag is tested, so
        // a grid inside a hidden parent can still be set out.
        if (!go.ActiveSelf() || go.IsDestroying()) continue;
        const glm::vec3 old = child.LocalPosition();
        if (mTable) {
            // Rows hang from y = 0 downwards, each by its own height.
            const UIWidget* w = go.GetComponent<UIWidget>();
            const float h = w ? w->Height() : 0.0f;
            const float pivotY = w ? w->Pivot().y : 0.5f;
            // Puts the row's top at y whatever its pivot: height 80 with pivot 0.5 at y = 0 lands
            // at -40. With padding 10 the next row's top is then at -90.
            child.SetLocalPosition({old.x, y - h * (1.0f - pivotY), old.z});
            y -= h + mPadding;
        } else {
            const int line = mMaxPerLine > 0 ? index / mMaxPerLine : 0;
            const int along = mMaxPerLine > 0 ? index % mMaxPerLine : index;
            const int col = mArrangement == Arrangement::Horizontal ? along : line;
            const int row = mArrangement == Arrangement::Horizontal ? line : along;
            child.SetLocalPosition(
                {static_cast<float>(col) * mCell.x, -static_cast<float>(row) * mCell.y, old.z});
        }
        ++index;
    }
}

}  // namespace engine
