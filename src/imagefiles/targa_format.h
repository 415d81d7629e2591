// The header and the packets of Targa files, as the driver and the reader share them.
#pragma once

#include <cstdint>
#include <span>

#include "core/byte_reader.h"

constexpr std::size_t TARGA_HEADER_SIZE = 18;

// Image types; each has a run-length form.
constexpr int TARGA_COLOUR_MAPPED = 1;
constexpr int TARGA_TRUE_COLOUR = 2;
constexpr int TARGA_GREY = 3;
constexpr int TARGA_RUN_LENGTH = 8;

constexpr int TARGA_TOP_ROW_FIRST = 0x20;  // in the descriptor, whose low bits count the alpha bits

// A packet is one pixel repeated (a run) or a list of pixels. Its first byte holds their number less one.
constexpr int TARGA_RUN_BIT = 0x80;
constexpr std::size_t TARGA_MAX_PACKET = 128;

constexpr std::size_t Targa_Packet_Length(std::uint8_t first_byte) {
    return first_byte % TARGA_MAX_PACKET + 1;
}

struct Targa_Header {
    int identification_length = 0;
    int image_type = 0;
    int map_length = 0;
    int map_entry_bits = 0;
    int x_origin = 0;
    int y_origin = 0;
    int width = 0;
    int height = 0;
    int pixel_bits = 0;
    int descriptor = 0;
};

inline Targa_Header Read_Targa_Header(Byte_Reader& in) {
    Targa_Header header;
    header.identification_length = in.u8();
    in.skip(1);  // whether there is a map, which its length tells too
    header.image_type = in.u8();
    in.skip(2);  // the map's first index
    header.map_length = in.u16_little();
    header.map_entry_bits = in.u8();
    for (int* field : {&header.x_origin, &header.y_origin, &header.width, &header.height}) {
        *field = in.u16_little();
    }
    header.pixel_bits = in.u8();
    header.descriptor = in.u8();
    return header;
}
