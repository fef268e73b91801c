/*
 * Gives the pool its stock size: a maximum length of 30 needs 31; without settings, 0.
 */
#include "game/snake/snake_body_creator.h"

#include "game/snake/snake_setting.h"

namespace game {

int SnakeBodyCreator::NeededAtOnce() const {
    const SnakeSetting* setting = SnakeSetting::Instance();
    return setting ? setting->SnakeMaxLength() + 1 : 0;
}

}  // namespace game
