// Decodes an OGG Vorbis file to 16-bit PCM (at most two channels are kept).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::internal {

struct DecodedOgg {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;
};

// False when the file is missing or not a Vorbis stream.
bool DecodeOggFile(const std::filesystem::path& file, DecodedOgg& out);

}  // namespace engine::internal
