#pragma once
// The vectors the batch kernel computes with. Included only by the kernel,
// after it has chosen its instruction set (QUELVARN_KERNEL_AVX2 for AVX2 and
// FMA), and with internal linkage throughout, so that no copy built for one
// processor can be linked in place of another's.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "engine/EngineRecords.h"

namespace quelvarn {
namespace {

// Four samples of one line, one sample of four lines, or two frames.
typedef float F4 __attribute__((vector_size(16)));
// Left and right of one frame.
typedef double D2 __attribute__((vector_size(16)));

inline F4 loadF4(const void* from) noexcept {
    F4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void storeF4(void* to, F4 v) noexcept { std::memcpy(to, &v, sizeof v); }

// The low two floats only; the others are 0.
inline F4 loadF4Low(const void* from) noexcept {
    double two;
    std::memcpy(&two, from, sizeof two);
    return _mm_castpd_ps(_mm_set_sd(two));
}

inline void storeF4Low(void* to, F4 v) noexcept { std::memcpy(to, &v, 2 * sizeof(float)); }

template <typename Lanes>
Lanes splat(double x) noexcept;

template <>
inline D2 splat<D2>(double x) noexcept {
    return D2{x, x};
}

// a * b + c and c - a * b, for an a * b that is exact in double (a float
// times a float, or times a power of two): then a fused step rounds once,
// where the separate product is exact and only the sum rounds, so both give
// the same bits. Never for a product with a wider factor.
inline D2 exactMulAdd(D2 a, D2 b, D2 c) noexcept {
#if QUELVARN_KERNEL_AVX2
    return _mm_fmadd_pd(a, b, c);
#else
    return a * b + c;
#endif
}
inline D2 exactMulSub(D2 c, D2 a, D2 b) noexcept {
#if QUELVARN_KERNEL_AVX2
    return _mm_fnmadd_pd(a, b, c);
#else
    return c - a * b;
#endif
}

#if QUELVARN_KERNEL_AVX2
// Four lanes in double.
typedef double D4 __attribute__((vector_size(32)));

template <>
inline D4 splat<D4>(double x) noexcept {
    return D4{x, x, x, x};
}

inline D4 widen(F4 v) noexcept { return _mm256_cvtps_pd(v); }
inline F4 narrow(D4 v) noexcept { return _mm256_cvtpd_ps(v); }
inline D4 widenInts(__m128i v) noexcept { return _mm256_cvtepi32_pd(v); }
inline D4 widenFrom(const float* from) noexcept { return widen(loadF4(from)); }
inline D4 exactMulAdd(D4 a, D4 b, D4 c) noexcept { return _mm256_fmadd_pd(a, b, c); }
inline D4 exactMulSub(D4 c, D4 a, D4 b) noexcept { return _mm256_fnmadd_pd(a, b, c); }

// Of two frames in one vector: each frame's right and left.
inline D4 swappedFrames(D4 v) noexcept { return _mm256_permute_pd(v, 0b0101); }
inline D4 bothLeft(D4 v) noexcept { return _mm256_movedup_pd(v); }
inline D4 bothRight(D4 v) noexcept { return _mm256_permute_pd(v, 0b1111); }
inline D2 firstFrame(D4 v) noexcept { return _mm256_castpd256_pd128(v); }
inline D2 secondFrame(D4 v) noexcept { return _mm256_extractf128_pd(v, 1); }
#else
// Four lanes in double, as two registers.
struct D4 {
    D2 low, high;

    D4& operator+=(D4 b) noexcept { return *this = {low + b.low, high + b.high}; }
    friend D4 operator+(D4 a, D4 b) noexcept { return {a.low + b.low, a.high + b.high}; }
    friend D4 operator-(D4 a, D4 b) noexcept { return {a.low - b.low, a.high - b.high}; }
    friend D4 operator*(D4 a, D4 b) noexcept { return {a.low * b.low, a.high * b.high}; }
    friend D4 operator*(D4 a, double b) noexcept { return {a.low * b, a.high * b}; }
    friend D4 operator*(double a, D4 b) noexcept { return {a * b.low, a * b.high}; }
};

template <>
inline D4 splat<D4>(double x) noexcept {
    return D4{splat<D2>(x), splat<D2>(x)};
}

inline D4 widen(F4 v) noexcept { return {_mm_cvtps_pd(v), _mm_cvtps_pd(_mm_movehl_ps(v, v))}; }
inline D4 widenInts(__m128i v) noexcept { return {_mm_cvtepi32_pd(v), _mm_cvtepi32_pd(_mm_unpackhi_epi64(v, v))}; }
// Two floats at a time straight from memory, with no shuffle between.
inline D4 widenFrom(const float* from) noexcept {
    return {_mm_cvtps_pd(loadF4Low(from)), _mm_cvtps_pd(loadF4Low(from + 2))};
}
inline F4 narrow(D4 v) noexcept { return _mm_movelh_ps(_mm_cvtpd_ps(v.low), _mm_cvtpd_ps(v.high)); }
inline D4 exactMulAdd(D4 a, D4 b, D4 c) noexcept { return a * b + c; }
inline D4 exactMulSub(D4 c, D4 a, D4 b) noexcept { return c - a * b; }

inline D2 swapped(D2 v) noexcept { return _mm_shuffle_pd(v, v, 1); }
inline D4 swappedFrames(D4 v) noexcept { return {swapped(v.low), swapped(v.high)}; }
inline D4 bothLeft(D4 v) noexcept { return {_mm_unpacklo_pd(v.low, v.low), _mm_unpacklo_pd(v.high, v.high)}; }
inline D4 bothRight(D4 v) noexcept { return {_mm_unpackhi_pd(v.low, v.low), _mm_unpackhi_pd(v.high, v.high)}; }
inline D2 firstFrame(D4 v) noexcept { return v.low; }
inline D2 secondFrame(D4 v) noexcept { return v.high; }
#endif

inline F4 narrow(D2 v) noexcept { return _mm_cvtpd_ps(v); }

// Four unsigned 32-bit values, exactly: as signed ones, offset by 2^31.
inline D4 widenSeeds(const std::uint32_t* from) noexcept {
    __m128i v;
    std::memcpy(&v, from, sizeof v);
    return widenInts(_mm_xor_si128(v, _mm_set1_epi32(INT32_MIN))) + splat<D4>(2147483648.0);
}

// The value a float named at this point holds, kept in double.
inline D2 roundedToFloat(D2 v) noexcept { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }
#if QUELVARN_KERNEL_AVX2
inline D4 roundedToFloat(D4 v) noexcept { return widen(narrow(v)); }
#else
inline D4 roundedToFloat(D4 v) noexcept { return {roundedToFloat(v.low), roundedToFloat(v.high)}; }
#endif

inline D2 widenFrame(const StereoFrame& f) noexcept { return D2{f.left, f.right}; }
inline StereoFrame narrowFrame(D2 v) noexcept { return {float(v[0]), float(v[1])}; }

// Four frames in a row, two to a vector.
struct FourFrames {
    F4 firstTwo, lastTwo;
};

// Four samples of four lines become four lines of four samples.
inline void transpose(F4& a, F4& b, F4& c, F4& d) noexcept { _MM_TRANSPOSE4_PS(a, b, c, d); }

// Two frames each (left, right, left, right) and four samples per channel.
inline void interleave(F4 left, F4 right, F4& firstTwo, F4& lastTwo) noexcept {
    firstTwo = _mm_unpacklo_ps(left, right);
    lastTwo = _mm_unpackhi_ps(left, right);
}
inline void deinterleave(F4 firstTwo, F4 lastTwo, F4& left, F4& right) noexcept {
    left = _mm_shuffle_ps(firstTwo, lastTwo, _MM_SHUFFLE(2, 0, 2, 0));
    right = _mm_shuffle_ps(firstTwo, lastTwo, _MM_SHUFFLE(3, 1, 3, 1));
}

} // namespace
} // namespace quelvarn
