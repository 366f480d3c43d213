/*
 * Reads and writes stereo float audio through libsndfile, reporting failure as a text. Both
 * functions hold the file in a unique_ptr, so every return path closes it. readWav fills the
 * caller's audio only after its checks and the read, so an error text means it was left untouched.
 */
#include "tools/host/WavFile.h"

#include <sndfile.h>

#include <memory>

namespace quelvarn::tools {
namespace {
struct CloseFile {
    // unique_ptr skips its deleter for null, so a failed open does not reach sf_close.
    void operator()(SNDFILE* f) const noexcept { sf_close(f); }
};
using File = std::unique_ptr<SNDFILE, CloseFile>;
} // namespace

std::optional<std::string> readWav(const std::string& path, StereoAudio& audio) {
    SF_INFO info{};
    File file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file)
        return "cannot read " + path + ": " + sf_strerror(nullptr);
    if (info.channels < 1 || info.channels > 2)
        return path + " has " + std::to_string(info.channels) + " channels; mono or stereo please";
    std::vector<float> samples(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t got = sf_readf_float(file.get(), samples.data(), info.frames);
    // Fewer frames may arrive than the header promises; the unread rest is cut off rather than
    // kept as silence.
    samples.resize(static_cast<std::size_t>(got) * info.channels);
    audio.sampleRate = info.samplerate;
    if (info.channels == 2) {
        audio.interleaved = std::move(samples);
    } else {
        // Mono samples a, b become a, a, b, b.
        audio.interleaved.resize(2 * samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            audio.interleaved[2 * i] = audio.interleaved[2 * i + 1] = samples[i];
    }
    return std::nullopt;
}

std::optional<std::string> writeWav(const std::string& path, const StereoAudio& audio) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(audio.sampleRate);
    info.channels = 2;
    // Float samples keep peaks above 1.0 that an integer format could not hold.
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    File file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file)
        return "cannot write " + path + ": " + sf_strerror(nullptr);
    const sf_count_t frames = static_cast<sf_count_t>(audio.interleaved.size() / 2);
    if (sf_writef_float(file.get(), audio.interleaved.data(), frames) != frames)
        return "short write to " + path;
    return std::nullopt;
}

} // namespace quelvarn::tools
