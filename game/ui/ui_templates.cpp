/*
 * Supplies the functions that assemble the two UI objects and ties each to its template name; both
 * place their object under the shared UI root before adding anything to it.
 */
#include "game/ui/ui_templates.h"

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_root.h"
#include "game/ui/screen_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_fx_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

void AttachToUIRoot(engine::GameObject& o) {
    engine::Scene& scene = o.GetScene();
    engine::UIRoot* root = scene.FindObjectOfType<engine::UIRoot>(true);
    // Whichever builder runs first makes the root; the next one finds it, so both share it.
    if (!root) root = engine::UICanvas::CreateRoot(scene);
    o.GetTransform().SetParent(&root->GetTransform(), false);
    o.SetLayer(root->GetGameObject().Layer());
}

}  // namespace

void BuildUIManager(engine::GameObject& root) {
    // Comes before AddComponent because MakeLayerRoot copies this object's layer to its panels, so
    // the layer must be right when OnAwake runs.
    AttachToUIRoot(root);
    auto* m = root.AddComponent<UIManager>();
    // Progress bars by scene: one look per level scene (0 to 5).
    m->sceneProgressSprIndex = {0, 0, 0, 0, 0, 0};
    m->sceneProgressSprName = {"bar_fill"};
    root.AddComponent<UIController>();
    root.AddComponent<ScreenController>();
}

void BuildUIFXManager(engine::GameObject& root) {
    AttachToUIRoot(root);
    UIFXManager::BuildCover(root);
}

void RegisterUITemplates() {
    engine::Resources::Register(kUIManagerTemplate, &BuildUIManager);
    engine::Resources::Register(kUIFXManagerTemplate, &BuildUIFXManager);
}

}  // namespace game
