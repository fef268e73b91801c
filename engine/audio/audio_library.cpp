/*
 * Keeps one process-wide map from resource path to clip. Load answers from the map first and goes
 * to disk only on a miss, adding what it decodes, so Count and Paths also include clips that were
 * loaded from files.
 */
#include "engine/audio/audio_library.h"

#include <filesystem>
#include <map>

#include "engine/scene/resources.h"

namespace engine {

namespace {

// Created on first use, so registering works even during static initialisation. The transparent
// comparison lets find take a string_view without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Clips() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

}  // namespace

void AudioLibrary::Register(std::string path, AudioClipPtr clip) {
    Clips()[std::move(path)] = std::move(clip);
}

void AudioLibrary::Unregister(std::string_view path) {
    if (auto it = Clips().find(path); it != Clips().end()) Clips().erase(it);
}

AudioClipPtr AudioLibrary::Load(std::string_view path) {
    auto& clips = Clips();
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    for (const char* ext : {".wav", ".ogg"}) {
        const std::filesystem::path file = Resources::AssetPath(std::string(path) + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // A .wav that fails to decode falls through to the .ogg. Failures are not remembered, so
        // the next Load tries the disk again.
        if (AudioClipPtr clip = AudioClip::LoadFile(file)) {
            clips.emplace(std::string(path), clip);
            return clip;
        }
    }
    return nullptr;
}

bool AudioLibrary::Contains(std::string_view path) {
    return Clips().find(path) != Clips().end();
}

std::size_t AudioLibrary::Count() {
    return Clips().size();
}

std::vector<std::string> AudioLibrary::Paths() {
    std::vector<std::string> out;
    out.reserve(Clips().size());
    for (const auto& [path, clip] : Clips()) out.push_back(path);
    return out;
}

void AudioLibrary::Clear() {
    Clips().clear();
}

}  // namespace engine
