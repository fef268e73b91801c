#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include <stb_image.h>

#include "engine/platform/gl_context.h"

namespace {

namespace fs = std::filesystem;

int RunLinkrun(const std::string& args) {
    const std::string cmd = std::string(LINKRUN_EXE) + " " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OffscreenWorks() {
    static const bool works = [] {
        std::string error;
        engine::GlContextOptions o;
        o.width = 16;
        o.height = 16;
        o.offscreen = true;
        return engine::GlContext::Create(o, error) != nullptr;
    }();
    return works;
}

TEST(ScreenshotRun, HeadlessScreenshotIsAPngOfTheWindowSizeThatIsNotOneColour) {
    if (!OffscreenWorks()) GTEST_SKIP() << "no offscreen GLES 3.0 context on this machine";
    const fs::path dir = fs::temp_directory_path() / ("linkrun_shot_test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    fs::remove(shot);
    ASSERT_EQ(RunLinkrun("--headless --screenshot " + shot.string() + " --at-frame 5 --size 180x320 --data-dir " + dir.string()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
    std::set<unsigned> colours;
    for (int i = 0; i < w * h; i += 7) colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u);
    fs::remove_all(dir);
}

TEST(ScreenshotRun, BadScreenshotOptionsStopWithOneLineAndExitTwo) {
    EXPECT_EQ(RunLinkrun("--headless --at-frame 3"), 2);
    EXPECT_EQ(RunLinkrun("--headless --screenshot x.png --at-frame 0"), 2);
    EXPECT_EQ(RunLinkrun("--headless --screenshot x.png --frames 5 --at-frame 9"), 2);
}

TEST(ScreenshotRun, UnwritableScreenshotFails) {
    if (!OffscreenWorks()) GTEST_SKIP() << "no offscreen GLES 3.0 context on this machine";
    const fs::path dir = fs::temp_directory_path() / ("linkrun_shot_test2-" + std::to_string(::getpid()));
    EXPECT_EQ(RunLinkrun("--headless --screenshot /nonexistent/dir/shot.png --size 64x64 --data-dir " + dir.string()), 1);
    fs::remove_all(dir);
}

}  // namespace
