#include "engine/audio/internal/ogg_decoder.h"

#include <cstdlib>

// The Vorbis decoder is the single-file one from the stb package; this file holds its one copy of
// the implementation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine::internal {

bool DecodeOggFile(const std::filesystem::path& file, DecodedOgg& out) {
    int channels = 0;
    int rate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &data);
    if (frames <= 0 || !data || channels <= 0) {
        std::free(data);
        return false;
    }
    const int kept = channels > 2 ? 2 : channels;
    out.channels = kept;
    out.sampleRate = rate;
    out.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(kept));
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < kept; ++c) {
            out.samples[static_cast<std::size_t>(f * kept + c)] = data[f * channels + c];
        }
    }
    std::free(data);
    return true;
}

}  // namespace engine::internal
