#pragma once
// The vectors the batch kernels compute with. Included after the kernel has
// chosen its instruction set (QUELVARN_KERNEL_AVX2 for AVX2), and with
// internal linkage throughout, so that no copy built for one processor can
// be linked in place of another's.
#include <immintrin.h>

#include <cstring>

namespace quelvarn {
namespace {

// Four samples of one line, or one sample of four lines.
typedef float F4 __attribute__((vector_size(16)));
// Left and right.
typedef double D2 __attribute__((vector_size(16)));

template <typename Lanes>
Lanes splat(double x) noexcept;

template <>
inline D2 splat<D2>(double x) noexcept {
    return D2{x, x};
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
inline F4 narrow(D4 v) noexcept { return _mm_movelh_ps(_mm_cvtpd_ps(v.low), _mm_cvtpd_ps(v.high)); }
#endif

inline F4 loadF4(const float* from) noexcept {
    F4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void storeF4(float* to, F4 v) noexcept { std::memcpy(to, &v, sizeof v); }

// The value a float named at this point holds, kept in double.
inline D4 roundedToFloat(D4 v) noexcept { return widen(narrow(v)); }
inline D2 roundedToFloat(D2 v) noexcept { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }

// Right and left.
inline D2 swapped(D2 v) noexcept { return _mm_shuffle_pd(v, v, 1); }
inline D2 bothLeft(D2 v) noexcept { return _mm_unpacklo_pd(v, v); }
inline D2 bothRight(D2 v) noexcept { return _mm_unpackhi_pd(v, v); }

// Rows become columns: four samples of four lines become four lines of four samples.
inline void transpose(F4& a, F4& b, F4& c, F4& d) noexcept { _MM_TRANSPOSE4_PS(a, b, c, d); }

} // namespace
} // namespace quelvarn
