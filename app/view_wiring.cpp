/*
 * Openings and closings travel from the UI manager through one forwarding function to the
 * registry's observer, openings being tallied on the way. Questions about an open view travel the
 * other way, to whichever manager exists at that moment.
 */
#include "app/view_wiring.h"

#include "app/run_tally.h"
#include "app/view_registry.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_root.h"
#include "game/ui/desktop_ad_overlay.h"
#include "game/ui/ui_manager.h"

namespace app {

namespace {

bool IsOpenInManager(std::string_view name) {
    // With no manager the answer is a plain false; the registry's nullopt is left for when no
    // query is set.
    const game::UIManager* m = game::UIManager::Instance();
    return m && m->IsOpen(name);
}

void ForwardView(std::string_view name, bool open) {
    if (open) {
        RunTally::NoteViewOpened(name);
        ViewRegistry::NotifyOpened(name);
    } else {
        ViewRegistry::NotifyClosed(name);
    }
}

}  // namespace

void ViewWiring::Connect() {
    ViewRegistry::SetIsOpenQuery(&IsOpenInManager);
    game::UIManager::SetViewObserver(&ForwardView);
}

void ViewWiring::Disconnect() {
    ViewRegistry::SetIsOpenQuery(nullptr);
    game::UIManager::SetViewObserver(nullptr);
}

void ViewWiring::AddAdOverlay(engine::Scene& scene, game::DesktopHost& host) {
    engine::UIRoot* root = scene.FindObjectOfType<engine::UIRoot>();
    if (!root) root = engine::UICanvas::CreateRoot(scene);
    game::DesktopAdOverlay::Create(*root, host);
}

}  // namespace app
