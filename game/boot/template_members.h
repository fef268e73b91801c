// TemplateMembers: the members of the object-template groups (managers, creators, setting holders)
// as the game has them today, added in the order their creation steps rely on.
#pragma once

#include "game/core/template_groups.h"

namespace game {

// A TemplateGroups so that the list reads as the groups' own Add calls.
class TemplateMembers : private TemplateGroups {
  public:
    // Adds every member to its group; called by GameBoot::Register before the groups register.
    static void AddAll();
};

}  // namespace game
