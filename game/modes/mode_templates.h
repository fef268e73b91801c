// The level mode's and the tutorial's object templates.
#pragma once

namespace game {

void RegisterModeTemplates();

}  // namespace game
