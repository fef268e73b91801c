#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "game/ui/ui_icon_sprites.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on the log through LogCapture; the console stays quiet.
    engine::Log::Quiet();
    // The atlas is drawn once per process, by whichever test uses it first: the game's pictures
    // are on it whatever the order.
    game::UIIconSprites::Register();
    return RUN_ALL_TESTS();
}
