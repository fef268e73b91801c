// UIController: an empty scene singleton that templates can hang UI helpers on.
#pragma once

#include "game/core/singleton.h"

namespace game {

class UIController : public SingletonScene<UIController> {};

}  // namespace game
