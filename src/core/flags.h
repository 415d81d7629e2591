// A set of named bits.
#pragma once

#include <cstdint>
#include <initializer_list>

// `Bit` is an enumeration whose values are distinct powers of two.
template <typename Bit>
class Flags {
public:
    constexpr Flags() = default;
    constexpr Flags(std::initializer_list<Bit> bits) {
        for (const Bit bit : bits) set(bit);
    }

    constexpr bool has(Bit bit) const { return (word & mask(bit)) != 0; }
    constexpr void set(Bit bit, bool on = true) { word = on ? word | mask(bit) : word & ~mask(bit); }
    constexpr void clear(Bit bit) { set(bit, false); }
    constexpr void toggle(Bit bit) { word ^= mask(bit); }

private:
    static constexpr std::uint32_t mask(Bit bit) { return static_cast<std::uint32_t>(bit); }

    std::uint32_t word = 0;
};
