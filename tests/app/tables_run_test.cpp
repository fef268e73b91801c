// The real game with a broken install: a copy of the executable beside assets whose skin table is
// gone still plays its first level (the chain is built from the built-in classic skin).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

TEST(TablesRunTest, WithoutTheSkinTableTheBotStillClearsLevelOne) {
    const fs::path dir = fs::temp_directory_path() / ("linkrun-tables-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path exe(LINKRUN_EXE);
    // The game finds its assets beside its own file: a hard link where the file system allows it
    // (a sanitizer build is some hundred megabytes), else a copy.
    std::error_code linked;
    fs::create_hard_link(exe, dir / "linkrun", linked);
    if (linked) fs::copy_file(exe, dir / "linkrun");
    fs::copy(exe.parent_path() / "assets", dir / "assets", fs::copy_options::recursive);
    fs::remove(dir / "assets" / "Data" / "SkinItemData.csv");

    const fs::path report = dir / "r.json";
    const std::string cmd = (dir / "linkrun").string() +
                            " --headless --autoplay --seed 1 --seconds 45 --host none" + " --data-dir " +
                            (dir / "data").string() + " --report " + report.string() + " >" +
                            (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_GT(j["food_eaten"].get<int>(), 0) << "the chain moved and ate";
    EXPECT_GE(j["levels_completed"].get<int>(), 1);
    std::ifstream outText(dir / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(outText)), std::istreambuf_iterator<char>());
    EXPECT_NE(out.find("table SkinItemData has no skins"), std::string::npos) << out;
    fs::remove_all(dir);
}

}  // namespace
