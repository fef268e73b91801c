/*
 * Stores widget placement, answers questions about where a widget lies, and turns its shapes into
 * batched triangles. Bounds and hit tests go through the root transform left by the last layout,
 * so a move made since then does not show in them yet. For drawing, Quad and Triangle call Begin
 * to make the last command match the texture and clip, then append vertices and indices and raise
 * that command's index count.
 */
#include "engine/widgets/ui_widget.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// UIWidget
// ---------------------------------------------------------------------------------------------

void UIWidget::SetSize(glm::vec2 size) {
    // Negative sizes become zero on each axis, so (-5, 20) is stored as (0, 20) and LocalRect
    // never has min above max through the size.
    Change(mSize, glm::max(size, glm::vec2(0.0f)));
}

glm::vec2 UIWidget::LocalPosition() const {
    return glm::vec2(GetTransform().LocalPosition());
}

void UIWidget::SetLocalPosition(glm::vec2 p) {
    Transform& t = GetTransform();
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

UIRect UIWidget::LocalRect() const {
    // The pivot's share of the size lies on the min side: size (100, 40) with pivot (0, 0.5) gives
    // (0, -20) to (100, 20).
    return {-mPivot * mSize, (glm::vec2(1.0f) - mPivot) * mSize};
}

void UIWidget::AnchorTo(UIAnchor::Mode horizontal, UIAnchor::Mode vertical, glm::vec2 offset,
                        UIWidget* target) {
    // Starting from a fresh anchor drops insets left by an earlier StretchTo.
    mAnchor = UIAnchor{};
    mAnchor.horizontal = horizontal;
    mAnchor.vertical = vertical;
    mAnchor.offset = offset;
    mAnchor.target = target;
    MarkLayoutChanged();
}

void UIWidget::StretchTo(UIWidget* target, glm::vec2 insetMin, glm::vec2 insetMax) {
    mAnchor = UIAnchor{};
    mAnchor.horizontal = UIAnchor::Mode::Stretch;
    mAnchor.vertical = UIAnchor::Mode::Stretch;
    mAnchor.offsetMin = insetMin;
    mAnchor.offsetMax = insetMax;
    mAnchor.target = target;
    MarkLayoutChanged();
}

UIRect UIWidget::RootRect() const {
    const UIRect r = LocalRect();
    // All four corners are mapped because rotation can make any of them the extreme; a 100 by 100
    // square turned 45 degrees has bounds about 141 wide.
    const glm::vec2 c[4] = {mRootTransform.Apply(r.min), mRootTransform.Apply({r.max.x, r.min.y}),
                            mRootTransform.Apply(r.max), mRootTransform.Apply({r.min.x, r.max.y})};
    UIRect out{c[0], c[0]};
    for (const glm::vec2& p : c) {
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

bool UIWidget::HitTest(glm::vec2 rootPosition) const {
    // Testing in local space handles rotation exactly, and makes the padding scale with the
    // widget: 10 units at scale 2 reach 20 root units.
    const glm::vec2 local = mRootTransform.Inverse().Apply(rootPosition);
    const UIRect r = LocalRect();
    return local.x >= r.min.x - mHitPadding && local.x <= r.max.x + mHitPadding &&
           local.y >= r.min.y - mHitPadding && local.y <= r.max.y + mHitPadding;
}

// ---------------------------------------------------------------------------------------------
// UIDrawContext
// ---------------------------------------------------------------------------------------------

void UIDrawContext::Begin(UITextureId texture) {
    std::vector<UIDrawCommand>& cmds = mList->commands;
    if (!cmds.empty() && cmds.back().texture == texture && cmds.back().clip == mClip) return;
    // A command with no indices yet can be retargeted in place, since its firstIndex still equals
    // the end of the index list.
    if (!cmds.empty() && cmds.back().indexCount == 0) {
        cmds.back().texture = texture;
        cmds.back().clip = mClip;
        return;
    }
    cmds.push_back({texture, mClip, static_cast<std::uint32_t>(mList->indices.size()), 0});
}

std::uint32_t UIDrawContext::Vertex(glm::vec2 local, glm::vec2 uv, std::uint32_t rgba) {
    const glm::vec2 p = mToPixels.Apply(local);
    mList->vertices.push_back({p.x, p.y, uv.x, uv.y, rgba});
    // The index counts from the start of the whole vertex list, not from the current command.
    return static_cast<std::uint32_t>(mList->vertices.size() - 1);
}

void UIDrawContext::Quad(UITextureId texture, const UIRect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                         const glm::vec4& colour) {
    // Local y is up, so the rectangle's top edge is max.y; uvMin belongs there.
    const glm::vec2 p[4] = {{rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}, rect.min};
    const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    Quad(texture, p, uv, colour);
}

void UIDrawContext::Quad(UITextureId texture, const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4],
                         const glm::vec4& colour) {
    // Fully transparent shapes leave before Begin, so they cannot split a batch.
    if (colour.a <= 0.0f) return;
    Begin(texture);
    const std::uint32_t rgba = PackRGBA(colour);
    const std::uint32_t a = Vertex(p[0], uv[0], rgba);
    Vertex(p[1], uv[1], rgba);
    Vertex(p[2], uv[2], rgba);
    Vertex(p[3], uv[3], rgba);
    std::vector<std::uint32_t>& ix = mList->indices;
    // Two triangles share the diagonal from a to a + 2: with a = 8 the indices are 8, 9, 10 and 8,
    // 10, 11.
    ix.insert(ix.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    mList->commands.back().indexCount += 6;
}

void UIDrawContext::Triangle(UITextureId texture, const glm::vec2 (&p)[3], const glm::vec2 (&uv)[3],
                             const glm::vec4& colour) {
    if (colour.a <= 0.0f) return;
    Begin(texture);
    const std::uint32_t rgba = PackRGBA(colour);
    const std::uint32_t a = Vertex(p[0], uv[0], rgba);
    Vertex(p[1], uv[1], rgba);
    Vertex(p[2], uv[2], rgba);
    mList->indices.insert(mList->indices.end(), {a, a + 1, a + 2});
    mList->commands.back().indexCount += 3;
}

}  // namespace engine
