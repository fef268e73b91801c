// AudioClip: a piece of sound in memory, as PCM samples.
//
// A clip is mono or stereo, 16-bit integer or 32-bit float, at any sample rate; samples of a
// stereo clip are interleaved (left, right). Clips are made from samples in memory (the game
// synthesises its sounds at start-up) or decoded from a WAV or OGG Vorbis file. They never change
// once made, so they are shared as `AudioClipPtr` by the library, the sources and the device.
//
// Failed loads return null and log a warning; callers check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat : std::int32_t { Int16, Float32 };

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // Interleaved samples; channels is 1 or 2, sampleRate in Hz. Float samples are kept as given
    // (full scale is ±1).
    [[nodiscard]] static AudioClipPtr FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int sampleRate);
    [[nodiscard]] static AudioClipPtr FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int sampleRate);
    // Float samples stored as 16-bit (half the memory; what a phone's device plays anyway). Values
    // beyond ±1 are clamped and NaN becomes silence.
    [[nodiscard]] static AudioClipPtr FromFloatAsInt16(std::string name, std::span<const float> samples,
                                                       int channels, int sampleRate);
    // Decodes a .wav (any PCM or float format SDL reads) or .ogg file; null and a warning on failure.
    [[nodiscard]] static AudioClipPtr LoadFile(const std::filesystem::path& file);

    [[nodiscard]] const std::string& Name() const { return mName; }
    [[nodiscard]] SampleFormat Format() const { return mFormat; }
    [[nodiscard]] int Channels() const { return mChannels; }
    [[nodiscard]] int SampleRate() const { return mSampleRate; }
    // Sample frames (one sample per channel).
    [[nodiscard]] std::size_t Frames() const { return mFrames; }
    // Length in seconds.
    [[nodiscard]] float Length() const {
        return static_cast<float>(static_cast<double>(mFrames) / mSampleRate);
    }
    [[nodiscard]] double LengthPrecise() const { return static_cast<double>(mFrames) / mSampleRate; }

    // One sample as a float in ±1, whatever the format.
    [[nodiscard]] float Sample(std::size_t frame, int channel) const;
    // The largest absolute sample value (1 = full scale).
    [[nodiscard]] float Peak() const;

    // Raw interleaved data in the clip's format, for the device.
    [[nodiscard]] const void* Data() const;
    [[nodiscard]] std::size_t ByteSize() const;

    // A process-unique number, so caches can tell clips apart without keeping their address.
    [[nodiscard]] std::uint64_t Id() const { return mId; }

    AudioClip(std::string name, SampleFormat format, int channels, int sampleRate);

  private:
    std::string mName;
    SampleFormat mFormat;
    int mChannels;
    int mSampleRate;
    std::size_t mFrames = 0;
    std::vector<std::int16_t> mInt16;
    std::vector<float> mFloat;
    std::uint64_t mId;
};

// Writes the clip as a WAV file (16-bit stays 16-bit, float is written as 32-bit float). False and
// a warning on failure.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace engine
