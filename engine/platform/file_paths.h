// FilePaths: where the game keeps its files on this platform.
#pragma once

#include <filesystem>

namespace engine {

class FilePaths {
  public:
    // The per-user data folder: $XDG_DATA_HOME/linkrun, else ~/.local/share/linkrun, else ./linkrun-data.
    [[nodiscard]] static std::filesystem::path DefaultDataDir();
    // The data folder in use (set by the application from --data-dir).
    [[nodiscard]] static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
    // Creates the folder if needed; false (and an error logged) if it cannot be made.
    static bool EnsureDir(const std::filesystem::path& dir);
};

}  // namespace engine
