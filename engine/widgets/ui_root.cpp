// UIRoot
//
// Contents
//   1. Screen fitting
//   2. Layout: the tree walk, anchors, panel order
//   3. Touch routing
//   4. Drawing

#include "engine/widgets/ui_root.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
// Keeps the x and y parts of the two axes and the translation; depth is dropped, since layout and
// touches work in the plane.
UIAffine ToAffine(const glm::mat4& m) {
    return {glm::vec2(m[0]), glm::vec2(m[1]), glm::vec2(m[3])};
}
}  // namespace

UIRoot* UIRoot::Create(Scene& scene) {
    GameObject* o = scene.CreateObject("UI Root");
    o->AddComponent<UIPanel>();
    return o->AddComponent<UIRoot>();
}

UIRoot::UIRoot() {
    mPanels.reserve(64);
    mWidgets.reserve(512);
    mDrawList.vertices.reserve(8192);
    mDrawList.indices.reserve(12288);
    mDrawList.commands.reserve(64);
    // SetScreenSize returns early for an unchanged size, so the default size needs its scale set
    // here.
    mScale = FitScale(mScreenW, mScreenH);
    mWatch = ChangeWatch::Acquire();
}

UIRoot::~UIRoot() {
    ChangeWatch::Release(mWatch);
}

void UIRoot::Awake() {
    GetTransform().SetWatch(mWatch);
}

void UIRoot::OnDestroy() {
    // The records hold plain pointers to widgets and panels, so they are dropped before the tree
    // they point into goes away.
    mWidgets.clear();
    mPanels.clear();
    mLaidOut = false;
}

// ---------------------------------------------------------------------------------------------
// 1. Screen fitting
// ---------------------------------------------------------------------------------------------

void UIRoot::SetScreenSize(int widthPixels, int heightPixels) {
    // The scale is divided by in PixelToRoot, Width and Height, so it must not be zero.
    assert(widthPixels > 0 && heightPixels > 0 && "screen size must be positive");
    if (widthPixels == mScreenW && heightPixels == mScreenH) return;
    mScreenW = widthPixels;
    mScreenH = heightPixels;
    mScale = FitScale(mScreenW, mScreenH);
    // Clearing this makes the next Layout walk even when the watch saw no change in the tree.
    mLaidOut = false;
    Layout();
    // Handlers run after the first layout so they see rectangles for the new screen. A Layout that
    // walks rebuilds mWidgets under this loop, so a handler should leave laying out to the call
    // below.
    for (const WidgetRecord& r : mWidgets) r.widget->OnRootResized();
    Layout();  // widgets may have resized themselves
    mOnResize.Invoke(*this);
}

// The smaller ratio wins, so neither side overflows: 1080 x 2400 gives min(1.5, 1.875) = 1.5, and
// 1536 x 2048 gives min(2.13, 1.6) = 1.6.
float UIRoot::FitScale(int widthPixels, int heightPixels) {
    return std::min(static_cast<float>(widthPixels) / kReferenceWidth,
                    static_cast<float>(heightPixels) / kReferenceHeight);
}

// Root units start at the screen's centre with y up, while pixels start at the top left with y
// down. On 1080 x 1920 (scale 1.5) pixel (540, 0) becomes (0, 640). RootToPixel is the exact
// reverse.
glm::vec2 UIRoot::PixelToRoot(glm::vec2 pixel) const {
    return {(pixel.x - static_cast<float>(mScreenW) * 0.5f) / mScale,
            (static_cast<float>(mScreenH) * 0.5f - pixel.y) / mScale};
}

glm::vec2 UIRoot::RootToPixel(glm::vec2 p) const {
    return {static_cast<float>(mScreenW) * 0.5f + p.x * mScale,
            static_cast<float>(mScreenH) * 0.5f - p.y * mScale};
}

// ---------------------------------------------------------------------------------------------
// 2. Layout
// ---------------------------------------------------------------------------------------------

void UIRoot::Layout() {
    const std::uint32_t before = ChangeWatch::Structure(mWatch);
    // Without a watch there is no counter to compare, so each call walks.
    if (mLaidOut && mWatch != ChangeWatch::kNone && before == mLaidStructure) return;
    Walk();
    // What the walk itself moved bumps the counter past `before`, so the next call walks again.
    mLaidStructure = before;
    mLaidOut = true;
    ++mLayoutCount;
}

// Works in two stages. Visit gathers panels and widgets in tree order; panel order can be settled
// only when all panels are known, so it is worked out afterwards and copied into the widgets for
// the sort.
void UIRoot::Walk() {
    mPanels.clear();
    mWidgets.clear();
    mSequence = 0;
    GameObject& self = GetGameObject();
    GetTransform().SetWatch(mWatch);
    // Leaves both lists empty, so a hidden root draws nothing and takes no new touch.
    if (!self.ActiveInHierarchy()) return;
    const glm::mat4 rootInverse = glm::inverse(GetTransform().LocalToWorld());
    Visit(GetTransform(), VisitState{-1, UIAffine{}, glm::vec4(1.0f), nullptr}, rootInverse);

    int counter = 0;
    OrderPanels(-1, counter);
    // Only mWidgets is sorted, so r.panel stays a valid index into mPanels. Widgets outside any
    // panel keep order -1 and end up below all panels, whose orders start at 0.
    for (WidgetRecord& r : mWidgets) {
        if (r.panel >= 0) {
            r.panelOrder = mPanels[static_cast<std::size_t>(r.panel)].order;
            r.colour.a *= mPanels[static_cast<std::size_t>(r.panel)].alpha;
        }
    }
    // Sequence numbers are unique, so ties cannot fall either way although std::sort is not
    // stable. The result runs bottom to top: drawing goes forwards through it and touch routing
    // backwards.
    std::sort(mWidgets.begin(), mWidgets.end(), [](const WidgetRecord& a, const WidgetRecord& b) {
        if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.sequence < b.sequence;
    });
}

// The state is passed by value, so what an object adds reaches its children but not its siblings.
// Panels are handled in a first pass, so a widget on the same object belongs to that object's
// panel whatever the component order.
void UIRoot::Visit(Transform& t, VisitState s, const glm::mat4& rootInverse) {
    GameObject& go = t.GetGameObject();
    // Tagged before the checks: activating a hidden object then tells this root.
    t.SetWatch(mWatch);
    if (!go.ActiveInHierarchy() || go.IsDestroying()) return;

    for (const auto& c : go.Components()) {
        if (c->KindTag() != kUIPanelKind || !c->Enabled()) continue;
        auto* panel = static_cast<UIPanel*>(c.get());
        PanelRecord rec{panel, s.panel, 0, panel->Alpha(), UIRect{}, false};
        if (s.panel >= 0) {
            // This reference is used only before the push_back below, which may move the vector's
            // storage.
            const PanelRecord& parent = mPanels[static_cast<std::size_t>(s.panel)];
            // Alpha multiplies down the nesting: a panel at 0.5 inside one at 0.5 shows its
            // widgets at 0.25.
            rec.alpha *= parent.alpha;
            rec.clipped = parent.clipped;
            rec.clip = parent.clip;
        }
        if (panel->Clipping()) {
            const UIAffine a = ToAffine(rootInverse * go.GetTransform().LocalToWorld());
            const UIRect local = panel->ClipRect();
            // Sorting the two corners keeps min below max when a negative scale swaps them.
            const glm::vec2 p0 = a.Apply(local.min), p1 = a.Apply(local.max);
            const UIRect clip{glm::min(p0, p1), glm::max(p0, p1)};
            // A nested clip can only narrow the one it inherits.
            rec.clip = rec.clipped ? rec.clip.Intersect(clip) : clip;
            rec.clipped = true;
        }
        // The index is taken before the push, so it names the record about to be added.
        s.panel = static_cast<int>(mPanels.size());
        mPanels.push_back(rec);
    }

    for (const auto& c : go.Components()) {
        if (c->KindTag() != kUIWidgetKind || !c->Enabled()) continue;
        auto* w = static_cast<UIWidget*>(c.get());
        w->mRoot = this;
        // ApplyAnchor reads the widget's scale and present place from this, so it is set first and
        // computed again once the anchor has moved the transform.
        w->mRootTransform = ToAffine(rootInverse * go.GetTransform().LocalToWorld());
        if (w->mAnchor.Active()) {
            ApplyAnchor(*w, rootInverse);
            w->mRootTransform = ToAffine(rootInverse * go.GetTransform().LocalToWorld());
        }
        const float scale = w->VisualScale();
        if (scale != 1.0f) {
            // The scale goes about the widget's centre and stays in the state, so its children are
            // drawn scaled along with it. mRootTransform is left without it, so the local points
            // of touches do not shift while a widget is drawn scaled.
            s.visual =
                s.visual * UIAffine::ScaleAbout(w->mRootTransform.Apply(w->LocalRect().Centre()), scale);
        }
        const glm::vec4 colour(glm::vec3(w->mColor) * glm::vec3(s.tint), w->mColor.a * s.tint.a);
        mWidgets.push_back(
            {w, -1, w->mDepth, mSequence++, s.panel, s.visual * w->mRootTransform, colour, s.scroll});
        // Children inherit the widget's alpha but not its colour; any colour they take comes from
        // ChildTint.
        s.tint *= glm::vec4(1.0f, 1.0f, 1.0f, w->mColor.a) * w->ChildTint();
        // Set after the record is pushed, so a scroll view's own record names the one around it,
        // if any.
        if (w->IsScrollView()) s.scroll = w;
    }

    // Parents are placed before their children, so a child's anchor works from its parent's new
    // position.
    for (std::size_t i = 0; i < t.ChildCount(); ++i) Visit(*t.Child(i), s, rootInverse);
}

// Finds the lower corner and size the widget should have in root units, one axis at a time, then
// turns the size back into the widget's own units and the pivot into its parent's space.
void UIRoot::ApplyAnchor(UIWidget& w, const glm::mat4& rootInverse) {
    const UIAnchor& a = w.mAnchor;
    UIWidget* target = a.target.Get();
    const UIRect tr = target ? target->RootRect() : ScreenRect();

    // The widget's scale in root units, from its current transform (anchors ignore rotation).
    const UIAffine& now = w.mRootTransform;
    const glm::vec2 scale(glm::length(now.x), glm::length(now.y));
    // A zero scale cannot be divided out of the size below, so the widget stays as it is.
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    glm::vec2 size = w.mSize * scale;
    const UIRect cur = w.RootRect();
    // An axis with mode None keeps this edge and its present size.
    glm::vec2 lo = cur.min;

    auto axis = [&](int i, UIAnchor::Mode mode) {
        switch (mode) {
            case UIAnchor::Mode::None:
                break;
            case UIAnchor::Mode::Min:
                lo[i] = tr.min[i] + a.offset[i];
                break;
            case UIAnchor::Mode::Max:
                // The offset moves the far edge: target edge 360, offset -10 and size 100 give lo
                // = 250, so the widget ends at 350.
                lo[i] = tr.max[i] + a.offset[i] - size[i];
                break;
            case UIAnchor::Mode::Centre:
                lo[i] = tr.Centre()[i] + a.offset[i] - size[i] * 0.5f;
                break;
            case UIAnchor::Mode::Stretch:
                lo[i] = tr.min[i] + a.offsetMin[i];
                // Both insets count inwards: a target from -360 to 360 with insets of 20 gives lo
                // = -340 and a size of 680. Insets larger than the target give 0, not a negative
                // size.
                size[i] = std::max(0.0f, tr.max[i] - a.offsetMax[i] - lo[i]);
                break;
        }
    };
    axis(0, a.horizontal);
    axis(1, a.vertical);

    w.SetSize(size / scale);
    // A pivot of 0.5 on a widget from 250 to 350 lies at 300; this point, not the corner, is what
    // the transform's position stands for.
    const glm::vec2 pivotRoot = lo + w.mPivot * size;
    Transform& t = w.GetTransform();
    Transform* parent = t.Parent();
    const glm::mat4 parentToRoot = parent ? rootInverse * parent->LocalToWorld() : rootInverse;
    const glm::vec2 local = ToAffine(parentToRoot).Inverse().Apply(pivotRoot);
    // Anchors work in the plane, so the depth is kept.
    t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
}

void UIRoot::OrderPanels(int parent, int& counter) {
    // Siblings by depth, then tree order; each panel's nested panels right after it, so they draw
    // above their parent's own widgets. Panel counts are small, so selection order is fine.
    int lastDepth = 0;
    int lastIndex = -1;
    bool first = true;
    // The last depth and index act as a cursor, and each pass takes the smallest sibling beyond
    // it. Depths 5, 0, 5 at indices 0, 1, 2 are taken as 1, 0, 2.
    for (;;) {
        int best = -1;
        for (int i = 0; i < static_cast<int>(mPanels.size()); ++i) {
            const PanelRecord& p = mPanels[static_cast<std::size_t>(i)];
            if (p.parent != parent) continue;
            const int d = p.panel->Depth();
            const bool after = first || d > lastDepth || (d == lastDepth && i > lastIndex);
            if (!after) continue;
            if (best < 0) {
                best = i;
                continue;
            }
            const int bd = mPanels[static_cast<std::size_t>(best)].panel->Depth();
            if (d < bd || (d == bd && i < best)) best = i;
        }
        if (best < 0) return;
        first = false;
        lastDepth = mPanels[static_cast<std::size_t>(best)].panel->Depth();
        lastIndex = best;
        // Numbered before the recursion, and the counter is shared, so the nested panels get the
        // next numbers and the following sibling comes after all of them.
        mPanels[static_cast<std::size_t>(best)].order = counter++;
        OrderPanels(best, counter);
    }
}

// ---------------------------------------------------------------------------------------------
// 3. Touch routing
// ---------------------------------------------------------------------------------------------

UIRoot::Finger* UIRoot::FindFinger(int id) {
    for (Finger& f : mFingers) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

bool UIRoot::HasCapturedTouch() const {
    for (const Finger& f : mFingers) {
        // Fingers left to the game hold a slot too, but unclaimed, so they do not count.
        if (f.id >= 0 && f.claimed) return true;
    }
    return false;
}

UITouch UIRoot::MakeTouch(const Finger& f, const UIInputEvent& e, const UIWidget& w) const {
    UITouch t;
    t.finger = e.finger;
    t.pixel = e.pixel;
    t.position = PixelToRoot(e.pixel);
    t.local = w.mRootTransform.Inverse().Apply(t.position);
    t.downPosition = f.down;
    return t;
}

// A finger takes a slot on Down, is found by its id on later events and gives the slot back on Up
// or Cancel. A finger that hit no widget keeps an unclaimed slot meanwhile, so its later events
// also return false.
bool UIRoot::HandleTouch(const UIInputEvent& e) {
    using Type = UIInputEvent::Type;
    if (e.type == Type::Back) {
        if (mOnBack.Empty()) return false;
        mOnBack.Invoke();
        return true;
    }

    if (e.type == Type::Down) {
        Finger* f = FindFinger(e.finger);
        // An id of -1 marks a free slot. A finger that already has a slot reuses it, and the reset
        // below clears its old state.
        if (!f) f = FindFinger(-1);
        if (!f) return false;  // more fingers than anyone plays with: leave them to the game
        *f = Finger{};
        f->id = e.finger;
        f->down = PixelToRoot(e.pixel);
        // Hit tests must see the tree as it is now, not as it was last drawn.
        Layout();
        for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
            UIWidget& w = *it->widget;
            if (!w.mRaycastTarget || !w.HitTest(f->down)) continue;
            if (it->panel >= 0) {
                const PanelRecord& p = mPanels[static_cast<std::size_t>(it->panel)];
                // The part of a widget cut off by its panel cannot be pressed, so the search goes
                // on to what lies below.
                if (p.clipped && !p.clip.Contains(f->down)) continue;
            }
            f->claimed = true;
            f->widget = &w;
            f->scroll = it->scroll;
            // The slot is filled in before the handler runs, and the loop is left right after,
            // since the handler may change the widgets being searched.
            w.OnTouchDown(MakeTouch(*f, e, w));
            return true;
        }
        return false;
    }

    Finger* f = FindFinger(e.finger);
    if (!f) return false;
    const bool claimed = f->claimed;
    if (!claimed) {
        if (e.type == Type::Up || e.type == Type::Cancel) *f = Finger{};
        return false;
    }
    UIWidget* w = f->widget.Get();
    // The finger stays claimed without a widget, so its remaining events still count as taken and
    // do not reach the game halfway through.
    if (w && !w->IsActiveAndEnabled()) w = nullptr;  // hidden while held: it already reset itself

    if (e.type == Type::Move) {
        UIWidget* scroll = f->scroll.Get();
        if (w && scroll && !f->dragTaken && scroll->IsActiveAndEnabled()) {
            // Only movement along the scroll axes counts. With axes (0, 1), a move of (30, 5)
            // measures 5 and stays a press, while (5, 20) measures 20 and passes the threshold.
            const glm::vec2 d = (PixelToRoot(e.pixel) - f->down) * scroll->ScrollAxes();
            if (glm::length(d) > kDragThreshold) {
                // Keeps the takeover to once per finger; otherwise each later Move past the
                // threshold would cancel the scroll view and press it again.
                f->dragTaken = true;
                w->OnTouchCancel();
                f->widget = scroll;
                w = scroll;
                UIInputEvent start = e;
                // The scroll view is pressed at the finger's first point, and this same Move is
                // then sent to it below, so the content catches up with the distance already
                // covered.
                start.pixel = RootToPixel(f->down);
                w->OnTouchDown(MakeTouch(*f, start, *w));
            }
        }
        if (w) w->OnTouchMove(MakeTouch(*f, e, *w));
        return true;
    }

    // Up or Cancel ends the finger; the handler may hide or destroy anything, so the slot is
    // cleared first.
    const Finger ended = *f;
    *f = Finger{};
    if (w) {
        if (e.type == Type::Up) {
            // The slot is already cleared, so the down position comes from the copy.
            const UITouch t = MakeTouch(ended, e, *w);
            w->OnTouchUp(t, w->HitTest(t.position));
        } else {
            w->OnTouchCancel();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// 4. Drawing
// ---------------------------------------------------------------------------------------------

UIClipRect UIRoot::PixelClip(int panel) const {
    if (panel < 0 || !mPanels[static_cast<std::size_t>(panel)].clipped) return {};
    const UIRect& r = mPanels[static_cast<std::size_t>(panel)].clip;
    // The y axis flips, so the top left pixel comes from the smallest x and the largest y.
    const glm::vec2 a = RootToPixel({r.min.x, r.max.y});
    const glm::vec2 b = RootToPixel({r.max.x, r.min.y});
    UIClipRect c;
    c.clipped = true;
    // Edges round outwards so that partly covered pixels are kept: 10.4 to 20.2 becomes x = 10, w
    // = 11.
    c.x = static_cast<int>(std::floor(a.x));
    c.y = static_cast<int>(std::floor(a.y));
    c.w = std::max(0, static_cast<int>(std::ceil(b.x)) - c.x);
    c.h = std::max(0, static_cast<int>(std::ceil(b.y)) - c.y);
    return c;
}

const UIDrawList& UIRoot::BuildDrawList() {
    Layout();
    return FillDrawList();
}

const UIDrawList& UIRoot::FillDrawList() {
    const std::uint32_t look = ChangeWatch::Look(mWatch);
    // A new screen size is covered by the layout count, as SetScreenSize always walks the tree
    // after a change.
    if (mFillCount > 0 && mWatch != ChangeWatch::kNone && mFilledLayout == mLayoutCount &&
        mFilledLook == look)
        return mDrawList;
    mFilledLayout = mLayoutCount;
    // Stored as read before the widgets fill, so a look change marked during the fill makes the
    // next call refill.
    mFilledLook = look;
    ++mFillCount;
    mDrawList.Clear();
    mDrawList.screenWidth = mScreenW;
    mDrawList.screenHeight = mScreenH;
    // The same mapping as RootToPixel, in a form that can be joined with each widget's transform.
    const UIAffine toPixels{{mScale, 0.0f}, {0.0f, -mScale}, {mScreenW * 0.5f, mScreenH * 0.5f}};
    UIDrawContext ctx;
    ctx.mList = &mDrawList;
    for (const WidgetRecord& r : mWidgets) {
        if (r.colour.a <= 0.0f) continue;
        ctx.mClip = PixelClip(r.panel);
        if (ctx.mClip.clipped && (ctx.mClip.w == 0 || ctx.mClip.h == 0)) continue;
        ctx.mToPixels = toPixels * r.visual;
        ctx.mTint = r.colour;
        r.widget->OnFill(ctx);
    }
    // Drops a last command that received no indices, so no empty draw is passed on.
    if (!mDrawList.commands.empty() && mDrawList.commands.back().indexCount == 0)
        mDrawList.commands.pop_back();
    return mDrawList;
}

}  // namespace engine
