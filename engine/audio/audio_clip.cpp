/*
 * Turns sample buffers and WAV or Ogg files into shared, read-only clips, and writes clips back
 * out as WAV. File loading and float conversion all end in FromFloat or FromInt16, which fill just
 * one of the two sample vectors; the accessors then choose the vector by the clip's format.
 * Loading and writing problems are logged and reported to the caller as null or false.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/internal/ogg_decoder.h"
#include "engine/scene/log.h"

namespace engine {

namespace {

// Atomic, so clips made on different threads still get distinct ids. Counting starts at 1, which
// leaves 0 free to mean no clip.
std::atomic<std::uint64_t> gNextClipId{1};

// Full scale maps to 32767 on both sides, so -32768 is never produced; 0.5 becomes 16383.5 and
// rounds away from zero to 16384. NaN is caught first because clamp would pass it on and lround
// has no defined result for it.
std::int16_t ToInt16(float v) {
    if (!(v == v)) return 0;  // NaN
    const float c = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(c * 32767.0f));
}

// Float files in the system byte order stay float and all others become 16-bit. More than two
// channels are reduced to stereo, while the sample rate is passed unchanged on both sides, so no
// resampling happens here.
AudioClipPtr LoadWav(const std::filesystem::path& file) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &buffer, &length)) {
        Log::Warning("audio file can't be read: {} ({})", file.string(), SDL_GetError());
        return nullptr;
    }
    const int channels = std::min<int>(wavFormat.channels, 2);
    const bool isFloat = wavFormat.format == AUDIO_F32SYS;
    const SDL_AudioFormat target = isFloat ? AUDIO_F32SYS : AUDIO_S16SYS;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, target,
                          static_cast<Uint8>(channels), wavFormat.freq) < 0) {
        Log::Warning("audio file has an unsupported format: {}", file.string());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place and may need more room during the work than the result takes, hence
    // len_mult. The lower bound of 1 keeps space for the copy below.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(bytes.data(), buffer, length);
    // The data has been copied, so SDL's buffer can go now and the later returns have nothing to
    // release.
    SDL_FreeWAV(buffer);
    std::size_t outBytes = length;
    if (cvt.needed) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log::Warning("audio file can't be converted: {}", file.string());
            return nullptr;
        }
        // The converted size can differ from the file's: 1000 bytes of 8-bit mono become 2000
        // bytes of 16-bit. Anything beyond len_cvt in the buffer is working space, not sound.
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    const std::string name = file.stem().string();
    if (isFloat) {
        std::vector<float> samples(outBytes / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return AudioClip::FromFloat(name, std::move(samples), channels, wavFormat.freq);
    }
    std::vector<std::int16_t> samples(outBytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return AudioClip::FromInt16(name, std::move(samples), channels, wavFormat.freq);
}

// Shifts the bytes out lowest first, so the header is little-endian on any host: 44100 (0xAC44) is
// written as 44 AC 00 00.
void PutU32(std::FILE* f, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void PutU16(std::FILE* f, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

// Sets only the description and the id; a clip built directly has no frames or samples. The From
// functions below fill those in.
AudioClip::AudioClip(std::string name, SampleFormat format, int channels, int sampleRate)
    : mName(std::move(name)),
      mFormat(format),
      mChannels(channels),
      mSampleRate(sampleRate),
      mId(gNextClipId++) {
    assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
    assert(sampleRate > 0 && "a clip needs a sample rate");
}

AudioClipPtr AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                  int sampleRate) {
    auto clip = std::make_shared<AudioClip>(std::move(name), SampleFormat::Float32, channels, sampleRate);
    // Counted before the move below empties the vector. Six stereo samples make three frames.
    clip->mFrames = samples.size() / static_cast<std::size_t>(channels);
    clip->mFloat = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::FromInt16(std::string name, std::vector<std::int16_t> samples, int channels,
                                  int sampleRate) {
    auto clip = std::make_shared<AudioClip>(std::move(name), SampleFormat::Int16, channels, sampleRate);
    clip->mFrames = samples.size() / static_cast<std::size_t>(channels);
    clip->mInt16 = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::FromFloatAsInt16(std::string name, std::span<const float> samples, int channels,
                                         int sampleRate) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToInt16);
    return FromInt16(std::move(name), std::move(pcm), channels, sampleRate);
}

AudioClipPtr AudioClip::LoadFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The parameter is unsigned char because tolower is undefined for negative char values, which
    // non-ASCII names can contain.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") return LoadWav(file);
    if (ext == ".ogg") {
        internal::DecodedOgg ogg;
        if (!internal::DecodeOggFile(file, ogg)) {
            Log::Warning("audio file can't be read: {}", file.string());
            return nullptr;
        }
        return FromInt16(file.stem().string(), std::move(ogg.samples), ogg.channels, ogg.sampleRate);
    }
    Log::Warning("audio file type is not supported: {}", file.string());
    return nullptr;
}

float AudioClip::Sample(std::size_t frame, int channel) const {
    assert(frame < mFrames && channel < mChannels);
    // Interleaved layout: in a stereo clip, frame 3 of channel 1 is at index 3 * 2 + 1 = 7.
    const std::size_t i = frame * static_cast<std::size_t>(mChannels) + static_cast<std::size_t>(channel);
    return mFormat == SampleFormat::Float32 ? mFloat[i] : static_cast<float>(mInt16[i]) / 32768.0f;
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    if (mFormat == SampleFormat::Float32) {
        for (float v : mFloat) peak = std::max(peak, std::fabs(v));
    } else {
        // Held as int because the magnitude of -32768 does not fit in 16 bits; that sample gives a
        // peak of exactly 1. An empty clip gives 0.
        int p = 0;
        for (std::int16_t v : mInt16) p = std::max(p, std::abs(static_cast<int>(v)));
        peak = static_cast<float>(p) / 32768.0f;
    }
    return peak;
}

const void* AudioClip::Data() const {
    return mFormat == SampleFormat::Float32 ? static_cast<const void*>(mFloat.data())
                                            : static_cast<const void*>(mInt16.data());
}

std::size_t AudioClip::ByteSize() const {
    return mFormat == SampleFormat::Float32 ? mFloat.size() * sizeof(float)
                                            : mInt16.size() * sizeof(std::int16_t);
}

bool WriteWav(const AudioClip& clip, const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) {
        Log::Warning("audio file can't be written: {}", file.string());
        return false;
    }
    const bool isFloat = clip.Format() == SampleFormat::Float32;
    const std::uint16_t bits = isFloat ? 32 : 16;
    // Bytes per frame: 2 channels * 16 bits / 8 = 4, which at 44100 Hz gives a byte rate of
    // 176400.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(clip.Channels() * bits / 8);
    const auto dataBytes = static_cast<std::uint32_t>(clip.ByteSize());
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8-byte header. The 36 is 4 for WAVE, 24 for the format
    // chunk and 8 for the data chunk's header, so 400 bytes of samples give 436.
    PutU32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    PutU32(f, 16);
    // The WAV format tag: 3 is IEEE float, 1 is integer PCM.
    PutU16(f, isFloat ? 3 : 1);
    PutU16(f, static_cast<std::uint16_t>(clip.Channels()));
    PutU32(f, static_cast<std::uint32_t>(clip.SampleRate()));
    PutU32(f, static_cast<std::uint32_t>(clip.SampleRate()) * blockAlign);
    PutU16(f, blockAlign);
    PutU16(f, bits);
    std::fwrite("data", 1, 4, f);
    PutU32(f, dataBytes);
    // Samples are stored little-endian, as the platforms this runs on are.
    const bool ok = std::fwrite(clip.Data(), 1, dataBytes, f) == dataBytes;
    // Closing flushes buffered data, so a full disk may show up only here. It happens before the
    // check so that the file is closed on failure too.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        Log::Warning("audio file can't be written: {}", file.string());
        return false;
    }
    return true;
}

}  // namespace engine
