/*
 * Keeps one clamped value and shows it through a fill sprite and a thumb. The setters here store
 * their input and then run Apply, which places both from the stored state. Touches go the other
 * way: ValueAt turns a point in the bar's own space into a value, and SetValue clamps it, applies
 * it and tells the listeners.
 */
#include "engine/widgets/ui_progress_bar.h"

#include <algorithm>

namespace engine {

void UIProgressBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == mValue) return;
    mValue = value;
    Apply();
    mOnChange.Invoke(*this, mValue);
}

void UIProgressBar::SetFill(UISprite* fill) {
    mFill = fill;
    Apply();
}

void UIProgressBar::SetThumb(UIWidget* thumb, float from, float to) {
    mThumb = thumb;
    mThumbFrom = from;
    mThumbTo = to;
    Apply();
}

void UIProgressBar::Apply() {
    if (UISprite* f = mFill.Get()) {
        f->SetFillAmount(mValue);
        f->SetFillDirection(mDirection == Direction::LeftToRight ? UISprite::FillDirection::Horizontal
                                                                 : UISprite::FillDirection::Vertical);
    }
    if (UIWidget* t = mThumb.Get()) {
        const UIRect r = LocalRect();
        // With shares 0.2 and 0.8, a value of 0.25 puts the thumb at 0.2 + 0.6 * 0.25 = 0.35 of
        // the length.
        const float share = mThumbFrom + (mThumbTo - mThumbFrom) * mValue;
        glm::vec2 p = t->LocalPosition();
        if (mDirection == Direction::LeftToRight)
            p.x = r.min.x + r.Width() * share;
        else
            p.y = r.min.y + r.Height() * share;
        t->SetLocalPosition(p);
    }
}

float UIProgressBar::ValueAt(glm::vec2 local) const {
    const UIRect r = LocalRect();
    const int axis = mDirection == Direction::LeftToRight ? 0 : 1;
    const float len = r.max[axis] - r.min[axis];
    if (len <= 0.0f) return mValue;
    const float share = (local[axis] - r.min[axis]) / len;
    const float span = mThumbTo - mThumbFrom;
    // Undoes Apply's mapping: a share of 0.35 gives back 0.25.
    return span != 0.0f ? (share - mThumbFrom) / span : share;
}

UISlider::UISlider() {
    SetRaycastTarget(true);
}

void UISlider::Start() {
    Apply();
    OnChange().Invoke(*this, Value());
}

void UISlider::OnTouchDown(const UITouch& t) {
    SetValue(ValueAt(t.local));
}
void UISlider::OnTouchMove(const UITouch& t) {
    SetValue(ValueAt(t.local));
}

}  // namespace engine
