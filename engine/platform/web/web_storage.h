// WebStorage: keeps a folder of the page's file system in the browser's IndexedDB, so that what
// the game writes there outlives a reload or a closed tab.
//
// Mount() loads the folder from IndexedDB and calls back once it is there (or, when the browser
// refuses, once it is known to be empty: the game then starts fresh and the warning says why).
// Watch() names the file whose changes matter (the settings store); Poll(), once a frame, writes
// the folder back as soon as that file changed, which follows each store commit within a frame.
// Flush() writes back now, for a tab that hides or closes. Write-backs never overlap: one asked for
// while another runs follows it.
//
// IndexedDB finishes a write later, and a closing page may not live to see it; so each write-back
// also keeps a copy of the watched file in localStorage, which is written at once, and drops it
// when an IndexedDB write that began after it has finished. Watch() takes the file from a copy it
// finds (the last IndexedDB write did not finish), so a reload right after a save keeps it.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class WebStorage {
  public:
    using Ready = void (*)(bool loaded, void* user);

    // Mounts IndexedDB at `dir` (an absolute folder) and loads it; `ready` runs once, later.
    static void Mount(const std::string& dir, Ready ready, void* user);
    // The file whose changes are written back (one at a time; an empty path stops watching). Call
    // it before the file is opened: it may restore the file from its quick copy.
    static void Watch(const std::string& file);
    // Writes back if the watched file changed since the last look. Allocates nothing.
    static void Poll();
    // Writes the folder back now.
    static void Flush();
    // Write-backs finished so far, and failed ones (each failure is also logged).
    [[nodiscard]] static std::uint64_t Writes();
    [[nodiscard]] static std::uint64_t Failures();
};

}  // namespace engine
