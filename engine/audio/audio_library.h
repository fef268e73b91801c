// AudioLibrary: clips found by resource path ("Audio/click").
//
// The game registers the clips it makes in code under their paths at start-up; a path that is not
// registered is looked for as a file under the asset root (path + ".wav", then ".ogg") and kept
// once found. Load returns null for a path with neither, and logs nothing: the caller knows what
// the missing sound means.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioLibrary {
  public:
    // Registers (or replaces) the clip at path. Sources already playing the old clip keep it.
    static void Register(std::string path, AudioClipPtr clip);
    static void Unregister(std::string_view path);
    // The clip at path, or null.
    [[nodiscard]] static AudioClipPtr Load(std::string_view path);
    [[nodiscard]] static bool Contains(std::string_view path);
    [[nodiscard]] static std::size_t Count();
    // Registered paths in sorted order.
    [[nodiscard]] static std::vector<std::string> Paths();
    // Forgets every clip (tests).
    static void Clear();
};

}  // namespace engine
