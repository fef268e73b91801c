// The UI's object templates: the UI manager (with the start-up screen controller and the empty UI
// controller) and the transition manager. Both hang themselves under the scene's "UI Root",
// making it (with its canvas) when the scene has none, since views draw only below a root.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

inline constexpr const char* kUIManagerTemplate = "Prefab/UIManager";
inline constexpr const char* kUIFXManagerTemplate = "Prefab/UIFXManager";

// Builders, for template groups that take a member's builder.
void BuildUIManager(engine::GameObject& root);
void BuildUIFXManager(engine::GameObject& root);

// Registers both templates.
void RegisterUITemplates();

}  // namespace game
