/*
 * Picks the data folder and keeps it in one static path, where empty means not chosen yet: DataDir
 * then fills it with the default, and SetDataDir replaces it.
 */
#include "engine/platform/file_paths.h"

#include <cstdlib>

#include "engine/scene/log.h"

namespace engine {
namespace {
std::filesystem::path& Current() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::filesystem::path FilePaths::DefaultDataDir() {
    // A variable set to the empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "linkrun";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "linkrun";
    }
    return std::filesystem::current_path() / "linkrun-data";
}

// The reference is to the shared path, so a later SetDataDir changes what it shows.
const std::filesystem::path& FilePaths::DataDir() {
    if (Current().empty()) Current() = DefaultDataDir();
    return Current();
}

void FilePaths::SetDataDir(std::filesystem::path dir) {
    Current() = std::move(dir);
}

bool FilePaths::EnsureDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::error_code notDir;  // a name too long for the file system throws without one
    // An error does not matter when the folder is there all the same.
    if (ec && !std::filesystem::is_directory(dir, notDir)) {
        Log::Error("cannot create folder '{}': {}", dir.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
