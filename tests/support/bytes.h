// Spells out the contents of binary files.
#pragma once

#include <initializer_list>
#include <string>

// Keeps the low 8 bits of each value, so Big_Words({-150}) comes out as the bytes 0xFF and 0x6A.
inline std::string Bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

// 16 bits each.
inline std::string Big_Words(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes += Bytes({value >> 8, value});
    return bytes;
}

inline std::string Little_Words(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes += Bytes({value, value >> 8});
    return bytes;
}

// The value must be below 2^32, since Big_Words keeps just 16 bits of the upper half.
inline std::string Big_Long(std::size_t value) {
    return Big_Words({static_cast<int>(value >> 16), static_cast<int>(value & 0xFFFF)});
}
