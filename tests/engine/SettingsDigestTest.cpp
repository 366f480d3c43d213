// Everything the engine derives from the parameters and the sample rate,
// over a grid of both, digested bit for bit against the committed digest: the
// Linux and Windows builds must derive the same settings although their
// exp, sqrt and tan are not the same code.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "tests/engine/EngineHarness.h"
#include "tools/render/OutputDigest.h"

namespace quelvarn {
namespace {

using test::EngineHarness;

// FNV-1a, 64 bits, over each value's bytes, lowest first.
class Digest {
public:
    void add(std::uint32_t bits, int bytes) noexcept {
        for (int byte = 0; byte < bytes; ++byte) {
            hash_ ^= (bits >> (8 * byte)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    void add(float value) noexcept { add(std::bit_cast<std::uint32_t>(value), 4); }
    void add(std::uint16_t value) noexcept { add(value, 2); }
    void add(const FirstOrderCoeffs& c) noexcept {
        add(c.b0);
        add(c.b1);
        add(c.a1);
    }
    void add(const BiquadCoeffs& c) noexcept {
        add(c.b0);
        add(c.b1);
        add(c.b2);
        add(c.a1);
        add(c.a2);
    }
    std::uint64_t value() const noexcept { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void addBlockSettings(Digest& digest, const EngineState& s) {
    digest.add(s.feedbackGain);
    digest.add(s.lateNorm);
    digest.add(s.outputGain);
    for (const std::uint16_t tap : s.erTapDelay) digest.add(tap);
    for (const DelayCursor& line : s.lineCursors) digest.add(line.len);
    digest.add(s.predelayLen);
    digest.add(s.loCutFilter);
}

// Each block parameter through the 101 values a dial sends, 0 to 1 in
// hundredths, at each rate; the five start apart, so that no two move in
// step. Each setting follows one parameter and the rate, so this meets every
// value of each, the lengths past the lines' capacities at 192000 Hz included.
std::uint64_t settingsDigest() {
    constexpr float kRates[] = {22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f};
    constexpr ParamIndex kBlockParameters[] = {ParamIndex::Size, ParamIndex::Damping, ParamIndex::Predelay,
                                               ParamIndex::LoCut, ParamIndex::Level};
    constexpr int kPositions = 101;

    Digest digest;
    for (const float rate : kRates) {
        EngineHarness harness(test::kTypicalSettings, rate);
        const EngineState& s = harness.state();
        digest.add(s.erBiquad);
        digest.add(s.erLowpass);
        digest.add(s.dampHighpass);
        for (int step = 0; step < kPositions; ++step) {
            int offset = 0;
            for (const ParamIndex p : kBlockParameters) {
                harness.set(p, static_cast<float>((step + offset) % kPositions / 100.0));
                offset += 20;
            }
            harness.engine().updateBlockSettings();
            addBlockSettings(digest, s);
        }
    }
    return digest.value();
}

TEST(SettingsDigest, MatchesTheCommittedDigest) {
    EXPECT_EQ(render::digestText(settingsDigest()), QUELVARN_SETTINGS_DIGEST);
}

} // namespace
} // namespace quelvarn
