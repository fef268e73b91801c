// The view templates of the menus, HUDs and end screens, registered under "UI/" + view name.
#pragma once

namespace game {

void RegisterViewTemplates();
// The tutorial's views; RegisterViewTemplates registers them too.
void RegisterGuideViewTemplates();
// The challenge menu and dialogs; RegisterViewTemplates registers them too.
void RegisterChallengeViewTemplates();
// The settings pop-up, the tuning panel and the small pop-ups; RegisterViewTemplates registers them too.
void RegisterPopTemplates();
// The skin menu, its rows and the skin pop-ups; RegisterViewTemplates registers them too.
void RegisterSkinViewTemplates();

}  // namespace game
