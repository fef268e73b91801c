// The view templates of the menus, HUDs and end screens, registered under "UI/" + view name.
#pragma once

namespace game {

void RegisterViewTemplates();

}  // namespace game
