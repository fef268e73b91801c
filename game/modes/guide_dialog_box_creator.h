// GuideDialogBox and its pool: the speech boxes the tutorial's food carries.
#pragma once

#include "game/core/pool.h"
#include "game/core/spawnable.h"

namespace game {

// A plain world object; the box's looks live in its template.
class GuideDialogBox : public Spawnable {};

class GuideDialogBoxCreator : public Pool<GuideDialogBox, GuideDialogBoxCreator> {
public:
    GuideDialogBox* CreateFoodDialog() { return CreatePoolInstance(); }

protected:
    void OnAwake() override;
};

}  // namespace game
