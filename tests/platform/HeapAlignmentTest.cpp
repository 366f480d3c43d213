#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// The 32-bit Windows runtime's malloc aligns to 8 only; objects that need
// more must still get it from new, in every form the code base uses.

namespace {

template <std::size_t Alignment>
struct alignas(Alignment) OverAligned {
    float samples[4];
};

template <typename T>
bool aligned(const T* p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(T) == 0;
}

template <typename T>
class HeapAlignment : public ::testing::Test {};

using Alignments = ::testing::Types<OverAligned<16>, OverAligned<32>, OverAligned<64>>;
TYPED_TEST_SUITE(HeapAlignment, Alignments);

// Many allocations, since any one of them may be aligned by chance.
TYPED_TEST(HeapAlignment, EveryFormOfNewHonoursTheTypesAlignment) {
    constexpr int kAllocations = 64;
    std::vector<std::unique_ptr<TypeParam>> singles;
    std::vector<std::unique_ptr<TypeParam[]>> arrays;
    std::vector<std::vector<TypeParam>> vectors;
    for (int i = 0; i < kAllocations; ++i) {
        singles.push_back(std::make_unique<TypeParam>());
        arrays.push_back(std::make_unique<TypeParam[]>(static_cast<std::size_t>(i % 5 + 1)));
        vectors.emplace_back(static_cast<std::size_t>(i % 3 + 1));
        ASSERT_TRUE(aligned(singles.back().get())) << "make_unique, allocation " << i;
        ASSERT_TRUE(aligned(arrays.back().get())) << "array new, allocation " << i;
        ASSERT_TRUE(aligned(vectors.back().data())) << "std::vector, allocation " << i;
    }
}

} // namespace
