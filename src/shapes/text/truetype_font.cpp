// Reads the tables of a TrueType font, all but the outlines.
#include "shapes/text/truetype_font.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/files.h"

namespace {

// Loads a whole font file into memory and picks out of it what setting text needs.
// Read_Font_Tables finds the tables through the directory, checks the header, and then fills in
// the glyph offsets, metrics and kerning pairs, which later calls use without parsing them again.
// The character map is not unpacked: only its offset is kept, and Map_Char_To_Glyph walks the raw
// bytes at each call. All reading goes through Font_Reader, which needs the file's bytes to be in
// the FontFileInfo already.
constexpr int MAX_TABLES = 40;
constexpr std::uint32_t HEAD_MAGIC = 0x5F0F3CF5;
constexpr int MIN_UNITS_PER_EM = 16;
constexpr int MAX_UNITS_PER_EM = 16384;

// Where the fields lie in their tables.
constexpr std::size_t DIRECTORY_TABLE_COUNT = 4;
constexpr std::size_t HEAD_MAGIC_NUMBER = 12;
constexpr std::size_t HEAD_UNITS_PER_EM = 18;
constexpr std::size_t HEAD_LOCATION_FORMAT = 50;
constexpr std::size_t MAXP_GLYPH_COUNT = 4;
constexpr std::size_t HHEA_METRICS_COUNT = 34;
constexpr std::size_t SUBTABLE_COUNT = 2;  // in "cmap" and "kern"

constexpr std::size_t SEARCH_HINTS_SIZE = 6;  // follow the count of a sorted list
constexpr int KERN_HEADER_SIZE = 6;

// The platforms whose character maps are understood.
constexpr int MACINTOSH_PLATFORM = 1;
constexpr int WINDOWS_PLATFORM = 3;

// Symbol fonts keep their characters here.
constexpr int SYMBOL_CODES = 0xF000;

// Flags in the low byte of a subtable's coverage; the high byte holds its format.
enum Kern_Coverage {
    KERN_HORIZONTAL = 1 << 0,
    KERN_MINIMUM = 1 << 1,
    KERN_CROSS_STREAM = 1 << 2,
    KERN_OVERRIDE = 1 << 3
};

// 0 for a table that is missing.
struct Table_Offsets {
    std::size_t cmap = 0, glyf = 0, head = 0, hhea = 0, hmtx = 0, kern = 0, loca = 0, maxp = 0;
};

// One list serves both to store the offsets and to check them, so a table added here becomes
// compulsory unless the check exempts it.
constexpr std::pair<std::string_view, std::size_t Table_Offsets::*> TABLE_TAGS[] = {
    {"cmap", &Table_Offsets::cmap}, {"glyf", &Table_Offsets::glyf}, {"head", &Table_Offsets::head},
    {"hhea", &Table_Offsets::hhea}, {"hmtx", &Table_Offsets::hmtx}, {"kern", &Table_Offsets::kern},
    {"loca", &Table_Offsets::loca}, {"maxp", &Table_Offsets::maxp},
};

Table_Offsets read_directory(const FontFileInfo& font) {
    Byte_Reader in = Font_Reader(font, DIRECTORY_TABLE_COUNT);
    const int count = in.u16_big();
    in.skip(SEARCH_HINTS_SIZE);
    if (count > MAX_TABLES) {
        Warning_Message(0, "More than 40 (%d) TTF Tables in %s - some info may be lost!", count,
                        font.name.c_str());
    }

    Table_Offsets tables;
    for (int i = 0; i < std::min(count, MAX_TABLES); ++i) {
        if (in.remaining() < 4) Fatal_Error("Error reading TrueType font file table tag\n");
        const auto tag = in.bytes(4);
        in.skip(4);  // its checksum
        const std::size_t offset = in.u32_big();
        in.skip(4);  // its length
        for (const auto& [name, field] : TABLE_TAGS) {
            // Tags that are not in the list are passed over, and if a tag occurs twice the later
            // offset wins.
            if (std::ranges::equal(tag, name)) tables.*field = offset;
        }
    }
    for (const auto& [name, field] : TABLE_TAGS) {
        // Kerning is optional; without any of the other tables the font cannot be used.
        if (tables.*field == 0 && name != "kern") {
            Fatal_Error("Invalid TrueType font headers in %s\n", font.name.c_str());
        }
    }
    return tables;
}

void Read_Font_Head(FontFileInfo& font, std::size_t head) {
    const std::uint32_t magic = Font_Reader(font, head + HEAD_MAGIC_NUMBER).u32_big();
    if (magic != HEAD_MAGIC) {
        Fatal_Error("Error reading TrueType font %s.  Bad magic number (0x%8X)\n", font.name.c_str(), magic);
    }
    font.units_per_em = Font_Reader(font, head + HEAD_UNITS_PER_EM).u16_big();
    // The lower limit keeps the divisor of the em scale from being zero, and the upper one lets a
    // negated em fit the 16 bits of a Kerning.
    if (font.units_per_em < MIN_UNITS_PER_EM || font.units_per_em > MAX_UNITS_PER_EM) {
        Invalid_Font_Error(font);
    }
}

void Read_Font_Loca(FontFileInfo& font, const Table_Offsets& tables, int glyph_count) {
    const int format = Font_Reader(font, tables.head + HEAD_LOCATION_FORMAT).u16_big();
    if (format > 1) Invalid_Font_Error(font);
    Byte_Reader in = Font_Reader(font, tables.loca);
    // Runs one step past the last glyph, to read the offset at which that glyph ends.
    for (int glyph = 0; glyph <= glyph_count; ++glyph) {
        // The short format stores half the offset: an entry of 50 means 100 bytes into "glyf". The
        // sums are offsets in the file, not in the table.
        font.glyph_offsets.push_back(tables.glyf + (format == 0 ? 2 * in.u16_big() : in.u32_big()));
    }
}

// The last glyphs may have a bearing only, and share the advance before them.
void Read_Font_Hmtx(FontFileInfo& font, const Table_Offsets& tables, int glyph_count) {
    const int advance_count = Font_Reader(font, tables.hhea + HHEA_METRICS_COUNT).u16_big();
    // The first glyph would have no advance to read or to share.
    if (advance_count == 0) Invalid_Font_Error(font);
    Byte_Reader in = Font_Reader(font, tables.hmtx);
    int advance = 0;
    for (int glyph = 0; glyph < glyph_count; ++glyph) {
        // With 5 glyphs and 3 advances, glyphs 3 and 4 keep the advance of glyph 2 and read only
        // their bearings.
        if (glyph < advance_count) advance = in.u16_big();
        font.metrics.push_back({advance, in.i16_big()});
    }
}

void ProcessKernTable(FontFileInfo& font, std::size_t kern) {
    Byte_Reader in = Font_Reader(font, kern + SUBTABLE_COUNT);
    for (int left = in.u16_big(); left > 0; --left) {
        in.skip(2);  // its version
        const int length = in.u16_big();
        Kern_Table table = {.coverage = in.u16_big()};
        if (const int format = table.coverage >> 8; format != 0) {
            // The length includes the six header bytes already read, so a length of 20 leaves 14
            // to skip. A length below 6 skips nothing.
            in.skip(std::max(length - KERN_HEADER_SIZE, 0));
            continue;
        }
        const int count = in.u16_big();
        in.skip(SEARCH_HINTS_SIZE);
        // Braces fix the order of evaluation from left to right, so the reads match the order
        // left, right, value in the file. Parentheses would not promise that.
        for (int i = 0; i < count; ++i) table.pairs.push_back({in.u16_big(), in.u16_big(), in.i16_big()});
        // Other subtables are dropped only now, because their pairs had to be read to reach the
        // next subtable.
        if (table.coverage & KERN_HORIZONTAL) font.kern_tables.push_back(std::move(table));
    }
}

// The three look-ups start behind their subtable's header.
int Map_Char_Format0(Byte_Reader in, int code) {
    in.skip(code);
    return in.u8();
}

// Ranges of codes, held in four lists: their ends, their starts, their deltas and their offsets.
int Map_Char_Format4(Byte_Reader in, int code) {
    // The file gives the size of a list in bytes, two for each range; an odd size is rounded down
    // so that the reader can meet the end of the list exactly.
    const std::size_t list_size = in.u16_big() / 2 * 2;
    in.skip(SEARCH_HINTS_SIZE);
    const std::size_t end_of_ends = in.position() + list_size;
    // Finds the first range that ends at or after the code, and leaves the reader just behind that
    // end.
    do {
        if (in.position() == end_of_ends) return 0;
    } while (in.u16_big() < code);

    // Moves from just behind an entry in one list to the same entry in the next: skipping
    // list_size - 2 bytes and reading 2 advances by exactly one list. The calls below must
    // therefore keep the order of the lists.
    const auto in_next_list = [&] {
        in.skip(list_size - 2);
        return in.u16_big();
    };
    in.skip(2);  // a pad lies between the first two lists
    const int start = in_next_list();
    const int delta = in_next_list();
    const int offset = in_next_list();
    // The code falls in the gap before this range.
    if (start > code) return 0;
    // Sums wrap at 65536, which lets an unsigned delta count downwards: code 65 with delta 65507
    // gives 65572, and so glyph 36.
    if (offset == 0) return (code + delta) & 0xFFFF;
    // The offset counts from its own place in the file, two bytes behind the reader. With start
    // 65, code 67 and offset 8, the glyph lies 8 + 2 * 2 = 12 bytes from there.
    in.seek(in.position() - 2 + offset + 2 * (code - start));
    const int glyph = in.u16_big();
    return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
}

int Map_Char_Format6(Byte_Reader in, int code) {
    // The first code must be read before the count. If it is 32, code 65 has place 33 and its
    // glyph lies 66 bytes into the list.
    const int place = code - in.u16_big();
    if (const int count = in.u16_big(); place < 0 || place >= count) return 0;
    in.skip(2 * place);
    return in.u16_big();
}

// Nothing for a subtable of another format.
std::optional<int> look_up(Byte_Reader subtable, int code) {
    const int format = subtable.u16_big();
    subtable.skip(4);  // its length and language
    if (format == 0) return Map_Char_Format0(subtable, code);
    if (format == 6) return Map_Char_Format6(subtable, code);
    if (format != 4) return {};
    const int glyph = Map_Char_Format4(subtable, code);
    // The look-up takes its reader by value, so the second try starts at the same place. It turns
    // code 0x41 into 0xF041.
    return glyph != 0 ? glyph : Map_Char_Format4(subtable, SYMBOL_CODES + code);
}

std::optional<std::int16_t> find_pair(const Kern_Table& table, std::size_t left, std::size_t right) {
    for (const Kern_Pair& pair : table.pairs) {
        // The pairs are sorted by left glyph, so no match can follow.
        if (pair.left > left) break;
        if (pair.left == left && pair.right == right) return pair.value;
    }
    return {};
}

}  // namespace

FontFileInfo Read_Font_Tables(const std::string& name) {
    const auto located = Locate_File(name, ".ttf");
    auto bytes = located ? Read_Whole_File(located->file.get()) : std::nullopt;
    if (!bytes) Fatal_Error("Can't open font file.\n");
    // The bytes must be in place before the first table is read.
    FontFileInfo font = {.name = located->name, .bytes = std::move(*bytes)};

    const Table_Offsets tables = read_directory(font);
    font.cmap_offset = tables.cmap;
    Read_Font_Head(font, tables.head);
    // The offsets and the metrics are both sized by this count, so it is read ahead of them.
    const int glyph_count = Font_Reader(font, tables.maxp + MAXP_GLYPH_COUNT).u16_big();
    if (glyph_count == 0) Invalid_Font_Error(font);
    Read_Font_Loca(font, tables, glyph_count);
    Read_Font_Hmtx(font, tables, glyph_count);
    if (tables.kern != 0) ProcessKernTable(font, tables.kern);
    return font;
}

Byte_Reader Font_Reader(const FontFileInfo& font, std::size_t offset, int line) {
    Byte_Reader in(font.bytes, Format("Error reading TrueType font file at line %d, %s\n", line, "truetype"));
    in.seek(offset);
    return in;
}

void Invalid_Font_Error(const FontFileInfo& font) {
    Fatal_Error("Invalid TrueType font data in %s\n", font.name.c_str());
}

std::size_t Map_Char_To_Glyph(const FontFileInfo& font, std::uint8_t character) {
    Byte_Reader in = Font_Reader(font, font.cmap_offset + SUBTABLE_COUNT);
    for (int left = in.u16_big(); left > 0; --left) {
        const int platform = in.u16_big();
        in.skip(2);  // its encoding
        const std::size_t offset = in.u32_big();
        if (platform != MACINTOSH_PLATFORM && platform != WINDOWS_PLATFORM) continue;
        // The offset counts from the start of "cmap". The first subtable in a known format settles
        // the answer, even when that is 0; only an unknown format lets the search go on.
        if (const auto glyph = look_up(Font_Reader(font, font.cmap_offset + offset), character)) {
            return *glyph;
        }
    }
    return 0;
}

Kerning Kerning_Between(const FontFileInfo& font, std::size_t left_glyph, std::size_t right_glyph) {
    const auto one_em_back = static_cast<std::int16_t>(-font.units_per_em);
    // A floor for each axis, one em back unless a minimum subtable replaces it.
    Kerning least = {one_em_back, one_em_back};
    Kerning kerning;
    for (const Kern_Table& table : font.kern_tables) {
        const auto value = find_pair(table, left_glyph, right_glyph);
        // A missing pair leaves the running sum alone, whereas a stored 0 may override it.
        if (!value) continue;
        const bool across = (table.coverage & KERN_CROSS_STREAM) != 0;
        const auto axis = across ? &Kerning::y : &Kerning::x;
        if (table.coverage & KERN_MINIMUM) least.*axis = *value;
        else if (across && *value == INT16_MIN) kerning.y = 0;
        else if (table.coverage & KERN_OVERRIDE) kerning.*axis = *value;
        else kerning.*axis += *value;
    }
    // The floor applies after all subtables, whatever their order: values of -80 and -40 add up to
    // -120, which a minimum of -100 raises to -100.
    return {std::max(kerning.x, least.x), std::max(kerning.y, least.y)};
}
