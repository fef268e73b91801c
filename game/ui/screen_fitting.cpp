// The fitting components: ScaleUIPortrait/Landscape, the widget resizers and SetAnchorToUIRoot.
#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"
#include "game/ui/scale_ui_portrait.h"
#include "game/ui/set_anchor_to_ui_root.h"
#include "game/ui/ui_widget_resize_portrait.h"

namespace game {

void ScreenPixels(const engine::UIRoot* root, int& w, int& h) {
    if (root) {
        w = root->ScreenWidth();
        h = root->ScreenHeight();
    } else {
        w = engine::Input::ScreenWidth();
        h = engine::Input::ScreenHeight();
    }
}

// --- ScaleUIPortrait ---------------------------------------------------------------------------

float ScaleUIPortrait::ScaleFor(int w, int h, float factor) {
    // A screen with no height counts as fitting, which also avoids dividing by zero.
    if (h <= 0) return 1.0f;
    // 1080 x 2400 gives 0.45 * 1.7778 = 0.8; 1536 x 2048 gives 1.33, which is cut to 1, so groups
    // shrink but never grow.
    return std::clamp(static_cast<float>(w) / static_cast<float>(h) * factor, 0.0f, 1.0f);
}

void ScaleUIPortrait::Awake() {
    mRoot = GetGameObject().GetComponentInParent<engine::UIRoot>();
    // The first fit raises no event; OnScaleChange fires only for later resizes, so a listener
    // that needs the starting scale has to fetch it itself.
    Apply(mRoot, false);
    if (mRoot) mResizeId = mRoot->OnScreenResize().Add([this](engine::UIRoot& r) { Apply(&r, true); });
}

void ScaleUIPortrait::OnDestroy() {
    // The handler holds this object's pointer, so it has to go before the object does.
    if (mRoot && mResizeId) mRoot->OnScreenResize().Remove(mResizeId);
    mResizeId = 0;
}

void ScaleUIPortrait::Apply(engine::UIRoot* root, bool notify) {
    int w = 0, h = 0;
    ScreenPixels(root, w, h);
    const float s = ScaleFor(w, h, Factor());
    GetTransform().SetLocalScale(glm::vec3(s));
    if (notify && RaisesEvent()) OnScaleChange.Invoke(s);
}

// --- UIWidgetResizePortrait --------------------------------------------------------------------

int UIWidgetResizePortrait::WidthFor(int w, int h, float base, int width, float originWidth) {
    if (h <= 0 || originWidth <= 0.0f) return width;
    // Scales the width by the screen's aspect and rounds down: 1080 x 1920 with base 1280, width
    // 360 and originWidth 720 gives 0.5625 * 1280 * 360 / 720 = 360.
    return static_cast<int>(std::floor(static_cast<float>(w) / static_cast<float>(h) * base *
                                       static_cast<float>(width) / originWidth));
}

void UIWidgetResizePortrait::Awake() {
    if (!uiWidget) uiWidget = GetComponent<engine::UIWidget>();
    mRoot = GetGameObject().GetComponentInParent<engine::UIRoot>();
    Resize();
}

void UIWidgetResizePortrait::Start() {
    // Awake has done the first fit; the subscription waits for Start, and a nonzero id keeps it
    // from being added twice.
    if (FollowsResize() && mRoot && !mResizeId) {
        mResizeId = mRoot->OnScreenResize().Add([this](engine::UIRoot&) { Resize(); });
    }
}

void UIWidgetResizePortrait::OnDestroy() {
    if (mRoot && mResizeId) mRoot->OnScreenResize().Remove(mResizeId);
    mResizeId = 0;
}

void UIWidgetResizePortrait::Resize() {
    engine::UIWidget* widget = uiWidget.Get();
    if (!widget) return;
    int w = 0, h = 0;
    ScreenPixels(mRoot, w, h);
    const int newWidth = WidthFor(w, h, Base(), width, originWidth);
    if (static_cast<float>(newWidth) != widget->Width()) {
        widget->SetSize({static_cast<float>(newWidth), static_cast<float>(height)});
    }
    // Only widgets that follow resizes carry their collider along, and it is set even when the
    // widget's width did not change.
    if (!FollowsResize()) return;
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->SetSize({static_cast<float>(newWidth), static_cast<float>(height), 1.0f});
    }
}

// --- SetAnchorToUIRoot ------------------------------------------------------------------------

void SetAnchorToUIRoot::Awake() {
    if (!mUiWidget) mUiWidget = GetComponent<engine::UIWidget>();
    // Looked up by name once; OnEnable relies on it and leaves the widget as it was when the root
    // is not found.
    mUIPanel = GetScene().Find("UI Root");
}

void SetAnchorToUIRoot::OnEnable() {
    engine::GameObject* root = mUIPanel.Get();
    if (!root) {
        engine::Log::Warning("Can't find UI Root");
        return;
    }
    engine::UIWidget* widget = mUiWidget.Get();
    if (!widget) return;
    // The root's own widget when it has one; else the root's screen rectangle, which is the same.
    widget->StretchTo(root->GetComponent<engine::UIWidget>());
}

void SetAnchorToUIRoot::OnDisable() {
    // Anchors update only while enabled: a disabled one keeps where it was last put.
    if (engine::UIWidget* widget = mUiWidget.Get()) {
        // Read before the anchors go, since the stretched size comes from them; putting it back
        // afterwards keeps the widget as large as it last was.
        const glm::vec2 size = widget->Size();
        widget->SetAnchor({});
        widget->SetSize(size);
    }
}

}  // namespace game
