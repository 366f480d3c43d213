#pragma once
// FNV-1a, 64 bits, over the bits of every output sample: frame by frame, left
// then right, each float's four bytes lowest first. Equal digests mean equal
// output, bit for bit.
#include <cstdint>
#include <string>

#include "tools/render/StereoSignal.h"

namespace quelvarn::render {

std::uint64_t outputDigest(const StereoSignal& signal) noexcept;

// Sixteen lower-case hex digits.
std::string digestText(std::uint64_t digest);

} // namespace quelvarn::render
