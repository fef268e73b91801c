// The snake's object templates: the snake with its label, effects, hints and boat trail; one body
// template per skin; the head and body models.
#pragma once

#include <cstdint>

namespace game {

// Registers "Prefab/Sausage/Snake", "Prefab/Sausage/SnakeBody/Skin_<id>" for every skin and the
// models "Prefab/Sausage/SnakeBody/SnakeModel_Head", "SnakeModel_Body" and "SnakeModel_Body_Low".
void RegisterSnakeTemplates();

// The skins that have a body look of their own.
inline constexpr std::int32_t kSkinLookCount = 16;

}  // namespace game
