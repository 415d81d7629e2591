// Reads the numbers of a binary format from memory. Running past the end is fatal, never undefined.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/messages.h"

class Byte_Reader {
public:
    // `message` is the fatal error for data that ends too early.
    Byte_Reader(std::span<const std::uint8_t> bytes, std::string message)
        : data(bytes), short_message(std::move(message)) {}

    // Changes the error for the reads that follow, as a format moves on to its next section.
    void on_short_read(std::string message) { short_message = std::move(message); }

    std::size_t position() const { return offset; }
    std::size_t remaining() const { return data.size() - offset; }
    bool at_end() const { return remaining() == 0; }

    void require(std::size_t count) const {
        if (count > remaining()) Fatal_Error("%s", short_message.c_str());
    }
    void skip(std::size_t count) {
        require(count);
        offset += count;
    }
    void seek(std::size_t new_position) {
        offset = 0;
        skip(new_position);
    }

    std::span<const std::uint8_t> bytes(std::size_t count) {
        skip(count);
        return data.subspan(offset - count, count);
    }
    std::uint8_t peek() const {
        require(1);
        return data[offset];
    }
    std::uint8_t u8() { return bytes(1)[0]; }
    std::uint16_t u16_little() {
        const auto pair = bytes(2);
        return static_cast<std::uint16_t>(pair[1] << 8 | pair[0]);
    }
    std::uint16_t u16_big() {
        const auto pair = bytes(2);
        return static_cast<std::uint16_t>(pair[0] << 8 | pair[1]);
    }
    std::int16_t i16_big() { return static_cast<std::int16_t>(u16_big()); }
    std::uint32_t u32_big() {
        const std::uint32_t high = u16_big();
        return high << 16 | u16_big();
    }

private:
    std::span<const std::uint8_t> data;
    std::string short_message;
    std::size_t offset = 0;
};
