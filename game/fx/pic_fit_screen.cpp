/*
 * Multiplies a widget's position and size, once at Start, by how far the scaled screen exceeds the
 * reference size on each axis.
 */
#include "game/fx/pic_fit_screen.h"

#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"

namespace game {

// Where FitScale gives 1.5 for 1080 x 2400, the factors are 1080 / 1.5 / 720 = 1 and 2400 / 1.5 /
// 1280 = 1.25. An empty screen gives 1, which changes nothing.
glm::vec2 PicFitScreen::ScreenScale(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) return glm::vec2(1.0f);
    const float scale = engine::UIRoot::FitScale(widthPixels, heightPixels);
    return {static_cast<float>(widthPixels) / scale / engine::UIRoot::kReferenceWidth,
            static_cast<float>(heightPixels) / scale / engine::UIRoot::kReferenceHeight};
}

void PicFitScreen::Start() {
    engine::UIWidget* picture = GetComponent<engine::UIWidget>();
    if (!picture) return;
    const engine::UIRoot* root = picture->Root();
    const glm::vec2 f = root ? ScreenScale(root->ScreenWidth(), root->ScreenHeight())
                             : ScreenScale(engine::Graphics::ScreenWidth(), engine::Graphics::ScreenHeight());
    picture->SetLocalPosition(picture->LocalPosition() * f);
    picture->SetSize(picture->Size() * f);
}

}  // namespace game
