/*
 * Launches the real executable headless and judges it by what it leaves behind: its exit code, the
 * PNG files it writes and its trace. Tests that need a picture first ask whether an offscreen
 * context can be made and skip themselves if not. Pictures are decoded with stb_image and examined
 * pixel by pixel, while traces are compared line by line between runs that differ only in how they
 * draw. Folders carry the process id, so test processes can run side by side.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <stb_image.h>

#include "engine/platform/gl_context.h"
#include "tests/support/gl_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives the exit code, or -1 if the shell did not exit normally. Only stderr is dropped here; a
// caller that wants stdout quiet adds its own redirection to the arguments.
int RunLinkrun(const std::string& args) {
    const std::string cmd = std::string(LINKRUN_EXE) + " " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotRun, HeadlessScreenshotIsAPngOfTheWindowSizeThatIsNotOneColour) {
    if (!test::OffscreenWorks()) GTEST_SKIP() << "no offscreen GLES 3.0 context on this machine";
    const fs::path dir = fs::temp_directory_path() / ("linkrun_shot_test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    // A picture left from an earlier process with the same id could otherwise pass for the new
    // one.
    fs::remove(shot);
    ASSERT_EQ(RunLinkrun("--headless --screenshot " + shot.string() +
                         " --at-frame 5 --size 180x320 --data-dir " + dir.string()),
              0);
    int w = 0, h = 0, n = 0;
    // The final 3 asks for RGB whatever the file holds, so the pixel steps below are three bytes;
    // n receives the file's own channel count.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
    std::set<unsigned> colours;
    // Every seventh pixel is enough: 180 x 320 is 57600 pixels, so 8229 are sampled. Each is
    // packed into one number, red highest, so that (255, 128, 0) becomes 0xFF8000 and equal
    // colours fall together in the set.
    for (int i = 0; i < w * h; i += 7)
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u);
    fs::remove_all(dir);
}

// A file that cannot be opened gives an empty list, not an error, so callers must check that the
// lines they rely on are there.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The same seeded bot run three ways: drawing nothing, drawing only the frames its script's
// pictures take, and drawing every frame for --screenshot. The welcome card, the first touches and
// the start of the tutorial level must come at the same frames with the same messages: a picture
// only looks.
TEST(ScreenshotRun, TakingPicturesDoesNotChangePlay) {
    if (!test::OffscreenWorks()) GTEST_SKIP() << "no offscreen GLES 3.0 context on this machine";
    const fs::path dir = fs::temp_directory_path() / ("linkrun_shot_play-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The block closes the stream, which puts the whole script on disk before a launch reads
        // it.
        std::ofstream script(dir / "pictures.script");
        script << "1.25 screenshot " << (dir / "a.png").string() << "\n2.2 screenshot "
               << (dir / "b.png").string() << "\nwait-view GameMenuUIRoot 10\nscreenshot "
               << (dir / "c.png").string() << "\n5.5 screenshot " << (dir / "d.png").string() << "\n";
    }
    const std::string common = "--headless --autoplay --seed 1 --seconds 8 --size 180x320";
    // The first entry is the reference the other two are compared with; the options in common, the
    // seed above all, must stay the same for all three.
    const std::vector<std::pair<std::string, std::string>> runs = {
        {"plain", ""},
        {"script", "--script " + (dir / "pictures.script").string()},
        {"shot", "--screenshot " + (dir / "shot.png").string() + " --at-frame 200"},
    };
    std::vector<std::vector<std::string>> traces;
    for (const auto& [name, extra] : runs) {
        const fs::path trace = dir / (name + ".jsonl");
        // Each run has a data folder of its own. With a shared one the second run would start from
        // what the first had stored and could play differently for that reason alone.
        ASSERT_EQ(RunLinkrun(common + " " + extra + " --data-dir " + (dir / name).string() + " --trace " +
                             trace.string()),
                  0)
            << name;
        traces.push_back(ReadLines(trace));
    }
    auto contains = [](const std::vector<std::string>& lines, const std::string& what) {
        for (const std::string& l : lines) {
            if (l.find(what) != std::string::npos) return true;
        }
        return false;
    };
    // These two checks show that the reference got through the welcome card and into a level.
    // Without them three empty traces would count as equal.
    ASSERT_TRUE(contains(traces[0], R"("name":"BeginnerGuide","open":false)"))
        << "the bot closes the welcome card";
    ASSERT_TRUE(contains(traces[0], R"("kind":"OnLoadGame")")) << "and starts the level";
    for (std::size_t r = 1; r < runs.size(); ++r) {
        // The sizes are compared first, which keeps the index below within both traces.
        ASSERT_EQ(traces[r].size(), traces[0].size()) << runs[r].first;
        for (std::size_t i = 0; i < traces[0].size(); ++i) {
            ASSERT_EQ(traces[r][i], traces[0][i]) << runs[r].first << " differs at trace line " << i + 1;
        }
    }
    fs::remove_all(dir);
}

// There is no offscreen check here, so the refusal must not depend on a context. Refused are a
// frame with no screenshot to take, frame 0, and frame 9 of a run of 5.
TEST(ScreenshotRun, BadScreenshotOptionsStopWithOneLineAndExitTwo) {
    EXPECT_EQ(RunLinkrun("--headless --at-frame 3"), 2);
    EXPECT_EQ(RunLinkrun("--headless --screenshot x.png --at-frame 0"), 2);
    EXPECT_EQ(RunLinkrun("--headless --screenshot x.png --frames 5 --at-frame 9"), 2);
}

TEST(ScreenshotRun, UnwritableScreenshotFails) {
    if (!test::OffscreenWorks()) GTEST_SKIP() << "no offscreen GLES 3.0 context on this machine";
    const fs::path dir = fs::temp_directory_path() / ("linkrun_shot_test2-" + std::to_string(::getpid()));
    // A picture that cannot be written is a failed run, exit 1, as distinct from the exit 2 of bad
    // options.
    EXPECT_EQ(RunLinkrun("--headless --screenshot /nonexistent/dir/shot.png --size 64x64 --data-dir " +
                         dir.string()),
              1);
    fs::remove_all(dir);
}

// On the tallest phones and on tablets the world reaches every corner of the screen: the top rows
// (where the view reaches farthest) hold no pale sky-blue pixel, neither the clear colour nor
// anything that reads as it.
TEST(ScreenshotRun, TheWorldFillsTheTopCornersFromNineTwentyOneToThreeFour) {
    if (!test::OffscreenWorks()) GTEST_SKIP() << "no offscreen GLES 3.0 context on this machine";
    const fs::path dir = fs::temp_directory_path() / ("linkrun_shot_fill-" + std::to_string(::getpid()));
    for (const char* size : {"360x840", "480x640"}) {
        SCOPED_TRACE(size);
        // Clearing the folder for each size gives both a fresh store and leaves no picture of the
        // previous size to be read by mistake.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        const fs::path shot = dir / "play.png";
        {
            std::ofstream script(dir / "fill.script");
            script << "14.0 screenshot " << shot.string() << "\n";
        }
        // No length is given: the run ends with its script, after the picture at 14 s.
        ASSERT_EQ(RunLinkrun("--headless --autoplay --seed 1 --size " + std::string(size) + " --script " +
                             (dir / "fill.script").string() + " --data-dir " + (dir / "data").string() +
                             " >/dev/null"),
                  0);
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr);
        int pale = 0;
        // Whole-number division rounds down: a height of 840 checks the top 50 rows, 640 the top
        // 38.
        for (int y = 0; y < h * 6 / 100; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = pixels + (y * w + x) * 3;
                // Little red with much green and blue counts as sky: (135, 206, 235) does, while
                // white is let through by its red of 255.
                if (p[0] <= 190 && p[1] >= 200 && p[2] >= 230) ++pale;
            }
        }
        stbi_image_free(pixels);
        EXPECT_EQ(pale, 0);
    }
    fs::remove_all(dir);
}

}  // namespace
