// The view templates of the menus, HUDs and end screens, registered under "UI/" + view name.
#pragma once

namespace game {

void RegisterViewTemplates();
// The tutorial's views; RegisterViewTemplates registers them too.
void RegisterGuideViewTemplates();
// The skin menu, its rows and the skin pop-ups; RegisterViewTemplates registers them too.
void RegisterSkinViewTemplates();

}  // namespace game
