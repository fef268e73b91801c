#include <gtest/gtest.h>

#include "engine/scene/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on the log through LogCapture; the console stays quiet.
    engine::Log::Quiet();
    return RUN_ALL_TESTS();
}
