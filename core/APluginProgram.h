#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "core/ParamIndex.h"
#include "platform/Relaxed.h"

inline constexpr int kNumPrograms = 33;

// One program: eight values and a name, edited in place while it is current.
class APluginProgram {
public:
    // Room for 49 characters and the terminator: more than any host may set.
    static constexpr std::size_t kNameCapacity = 50;

    explicit APluginProgram(int number) noexcept;

    std::array<quelvarn::Relaxed<float>, kNumParams> values;

    std::string_view name() const noexcept { return name_; }
    void setName(std::string_view text) noexcept;

private:
    char name_[kNameCapacity];
};
