// Text: real fonts for the whole, and a small font built here for the details of the format.
#include "shapes/text/text.h"

#include <map>

#include "support/bytes.h"
#include "support/program.h"
#include "support/shape_properties.h"

namespace {

const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string LIBERATION = "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf";

// From (100, 0) to (500, 400), clockwise; its one flag is repeated.
std::string square(int flags) {
    // One contour, its box, the index 3 of its last point and no instructions. The repeat bit 8
    // with the count 3 gives four points the same flags. The steps lead from (100, 0) up to (100,
    // 400), across to (500, 400) and down to (500, 0).
    return Big_Words({1, 100, 0, 500, 400, 3, 0}) + Bytes({flags | 8, 3}) +
           Big_Words({100, 0, 400, 0, 0, 400, 0, -400});
}

std::string composite(std::initializer_list<int> words) {
    return Big_Words({-1, 100, 0, 0, 0}) + Big_Words(words);
}

// 1000 units to the em. "A" is glyph 1, and so on; every glyph advances by 600 and has a bearing of 100.
struct Test_Font {
    // D takes (x, y) to (1000 - y, x), so it covers 600 to 1000 across and 100 to 500 up. In E the
    // halved A covers 150 to 350 across, and the byte 250 means -6, which puts the other A
    // slightly below the line.
    std::vector<std::string> glyphs = {
        "",
        square(1),
        "",
        square(0),                                                      // C: no point lies on the curve
        composite({0x83, 1, 1000, 0, 0, 0x4000, -0x4000, 0}),           // D: A turned anticlockwise
        composite({0x2B, 1, 100, 0, 0x2000, 0x02, 1, 100 << 8 | 250}),  // E: A at half size, and A moved
    };
    // hhea announces one full pair of advance and bearing; the five glyphs after the first have
    // just a bearing in hmtx and share the advance.
    std::map<std::string, std::string> tables = {
        {"cmap", Big_Words({0, 1, 3, 1, 0, 12, 6, 0, 0, 'A', 5, 1, 2, 3, 4, 5})},
        {"head", Big_Words({1, 0, 0, 0, 0, 0, 0x5F0F, 0x3CF5, 0, 1000}) + std::string(34, '\0')},
        {"hhea", std::string(34, '\0') + Big_Words({1})},
        {"hmtx", Big_Words({600, 100, 100, 100, 100, 100, 100})},
        {"maxp", Big_Words({1, 0, 6})},
    };

    std::string bytes() const {
        auto all = tables;
        all["loca"] = Big_Words({0});
        for (const std::string& glyph : glyphs) {
            // The inner += hands back all of glyf so far, so loca gets the end of each glyph in
            // units of 2 bytes; glyph data must therefore have an even length. Two equal entries
            // in a row make a blank glyph.
            all["loca"] += Big_Words({static_cast<int>((all["glyf"] += glyph).size() / 2)});
        }
        std::string directory = Big_Words({1, 0, static_cast<int>(all.size()), 0, 0, 0});
        std::string contents;
        for (const auto& [tag, table] : all) {
            // Offsets count from the start of the file: 12 bytes of header, 16 for each table's
            // entry, then the tables before this one.
            directory +=
                tag + Big_Long(0) + Big_Long(12 + 16 * all.size() + contents.size()) + Big_Long(table.size());
            contents += table;
        }
        return directory + contents;
    }
};

Object set_text(const std::string& font_path, const std::string& text, const Vector& offset = {}) {
    Object object = Build_Text_Object(font_path, text, 1, offset);
    // Drops the font read for this call, so the next call reads its file anew. The object must
    // stay usable after that, and after its file is deleted.
    Free_Font_Cache();
    return object;
}

Object set_text(const Test_Font& font, const std::string& text, const Vector& offset = {}) {
    const Workspace workspace;
    workspace.write("font.ttf", font.bytes());
    return set_text(workspace.path("font"), text, offset);
}

// Where a level ray from x = -1 meets the walls.
std::vector<double> walls_at(const Object& text, double y) {
    std::vector<double> places = Hit_Depths(*text, {-1, y, 0.5}, {1, 0, 0});
    for (double& place : places) place -= 1;
    return places;
}

auto Are(const std::vector<double>& places) { return testing::Pointwise(testing::DoubleNear(1e-9), places); }

TEST(Text, Has_The_Properties_Of_A_Shape) {
    Expect_Shape_Properties(
        {{"text { ttf \"" + DEJAVU + "\" \"B8\" 0.4, 0 translate <-0.6, -0.4, -0.2> scale 3 }"},
         {"text { ttf \"" + LIBERATION + "\", \"g\x8E\", 0.3, 0 translate <-0.5, -0.2, 0> scale 3 }"}});
}

TEST(Text, A_Square_Glyph_Is_A_Box) {
    const Workspace workspace;
    workspace.write("font.ttf", Test_Font().bytes());
    const std::string placed = " translate -0.2 scale 5 }";
    const std::string start = "text { ttf \"" + workspace.path("font").string() + "\" \"A\" ";
    // A negative thickness extends towards -z, so the second text is moved back by 0.3.
    Expect_Same_Look({"box { 0, <0.4, 0.4, 0.3>" + placed, start + "0.3, 0" + placed,
                      start + "(-0.3), 0 translate 0.3*z" + placed});
}

TEST(Text, Advance_Offset_And_Kerning) {
    Test_Font font;
    EXPECT_THAT(walls_at(set_text(font, "ABA"), 0.1), Are({0, 0.4, 1.2, 1.6}));
    // The offset widens the advance to 0.7 and raises the second A by 0.3, so the level 0.35 meets
    // both and 0.6 just the second.
    const Object stairs = set_text(font, "AA", {0.1, 0.3, 5});
    EXPECT_THAT(walls_at(stairs, 0.35), Are({0, 0.4, 0.7, 1.1}));
    EXPECT_THAT(walls_at(stairs, 0.6), Are({0.7, 1.1}));

    // Only the glyph behind a "B" moves: by the sum of two tables, the first of them being of another format.
    const std::string pair = Big_Words({0, 20, 1, 1, 0, 0, 0, 2, 1, -150});
    // Twice -150 moves the A behind the B from 1.2 to 0.9. The last A stays at 1.8, three advances
    // along.
    font.tables["kern"] = Big_Words({0, 3, 0, 8, 0x201, 0}) + pair + pair;
    EXPECT_THAT(walls_at(set_text(font, "ABAA"), 0.1), Are({0, 0.4, 0.9, 1.3, 1.8, 2.2}));
}

TEST(Text, Curves_And_Components) {
    const Test_Font font;
    // Four parabolas through the middles of the square's sides; the level of a joint counts once.
    const Object round = set_text(font, "C");
    // Half-way along the lower left parabola, from (300, 0) to (100, 200), lies (150, 50). Its
    // place is 0.05, as the glyph's left edge at 100 is put at 0.
    EXPECT_THAT(walls_at(round, 0.05), Are({0.05, 0.35}));
    EXPECT_THAT(walls_at(round, 0.2), Are({0, 0.4}));
    EXPECT_TRUE(Inside_Object({0.2, 0.2, 0.5}, *round));
    EXPECT_FALSE(Inside_Object({0.04, 0.04, 0.5}, *round));

    EXPECT_THAT(walls_at(set_text(font, "D"), 0.45), Are({0.5, 0.9}));
    EXPECT_THAT(walls_at(set_text(font, "E"), 0.1), Are({0.05, 0.1, 0.25, 0.5}));
    EXPECT_THAT(walls_at(set_text(font, "E"), -0.005), Are({0.1, 0.5}));
}

TEST(Text, Character_Maps) {
    const std::string one_subtable = Big_Words({0, 2, 0, 0, 0, 0, 1, 0, 0, 20});
    // Each leads from x to glyph 1. In the second, the code plus the delta 1 - 'x' is 1. In the
    // third, x is the second code of a range raised by 0xF000; the list at the end gives 3 for it,
    // and the delta -2 makes that 1.
    const std::string subtables[] = {
        Big_Words({0, 0, 0}) + std::string('x', '\0') + "\1",
        Big_Words({4, 0, 0, 4, 0, 0, 0, 'x', -1, 0, 'x', -1, 1 - 'x', 1, 0, 0}),
        Big_Words({4, 0, 0, 4, 0, 0, 0, 0xF000 + 'x', -1, 0, 0xF000 + 'w', -1, -2, 1, 4, 0, 0, 3}),
    };
    for (const std::string& subtable : subtables) {
        Test_Font font;
        font.tables["cmap"] = one_subtable + subtable;
        EXPECT_THAT(walls_at(set_text(font, "x"), 0.1), Are({0, 0.4}));
    }
    // A character that no map knows is the font's first glyph, which here is blank.
    EXPECT_THAT(walls_at(set_text(Test_Font(), "ZA"), 0.1), Are({0.6, 1}));
}

TEST(Text, Real_Fonts_Have_Accents_Kerning_And_Blank_Glyphs) {
    for (const std::string& font : {DEJAVU, LIBERATION}) {
        const auto box_of = [&](const std::string& text) { return set_text(font, text)->bbox; };
        EXPECT_GT(box_of("\x8E").upper.y, box_of("e").upper.y + 0.1);
        const double space = box_of("A  V").upper.x - box_of("A V").upper.x;
        // Kerning must bring the V nearer to the A by more than 0.03 beyond the missing space.
        EXPECT_LT(box_of("AV").upper.x, box_of("A V").upper.x - space - 0.03);
        EXPECT_EQ(walls_at(set_text(font, "l\xCAl"), 0.3), walls_at(set_text(font, "l l"), 0.3));
    }
}

TEST(Text, Damaged_Fonts_Are_Refused) {
    const Workspace workspace;
    const auto expect = [&](const std::string& bytes, const std::string& message, int exit_code = 1) {
        workspace.write("font.ttf", bytes);
        const Outcome outcome = workspace.render("text { ttf \"font\" \"AZ\" 1, 0 }", "+W2 +H2");
        EXPECT_EQ(outcome.exit_code, exit_code) << message;
        EXPECT_THAT(outcome.messages, HasSubstr(message));
    };
    const auto with_glyph = [](const std::string& glyph) {
        Test_Font font;
        font.glyphs[1] = glyph;
        return font.bytes();
    };
    // The offset counts bytes from the start of the table, whose length stays the same.
    const auto with_word = [](const std::string& tag, std::size_t offset, int word) {
        Test_Font font;
        font.tables[tag].replace(offset, 2, Big_Words({word}));
        return font.bytes();
    };
    const std::string sound = Test_Font().bytes();
    const std::string invalid = "Invalid TrueType font data in font.ttf";

    expect(sound, "Character 90 (0x5A) not found in font.ttf", 0);
    expect(with_glyph(composite({0, 3, 0})), "Can't handle part of glyph 65 (0x41).", 0);
    expect(sound.substr(0, 14), "Error reading TrueType font file table tag");
    // The first 200 bytes hold the directory, the character map and some of the glyphs, but not
    // the tables behind them.
    expect(sound.substr(0, 200), "Error reading TrueType font file at line");
    expect(std::string(sound).replace(12, 4, "none"), "Invalid TrueType font headers in font.ttf");
    expect(with_word("head", 12, 0x1234), "Bad magic number (0x12343CF5)");
    expect(with_word("head", 18, 15), invalid);
    expect(with_word("head", 50, 2), invalid);
    expect(with_word("hhea", 34, 0), invalid);
    expect(with_word("hhea", 34, 60000), "not found", 0);
    // The font has glyphs 0 to 5, so 6 is just out of range.
    expect(with_word("cmap", 22, 6), invalid);
    // A now refers to glyph 4, D, which refers back to A; following them would never end.
    expect(with_glyph(composite({2, 4, 0})), invalid);
    // Five flags for four points.
    expect(with_glyph(square(1).replace(15, 1, "\4")), invalid);
    Expect_Errors({{"text { ttf \"nowhere\" \"A\" 1, 0 }", "Can't open font file."},
                   {"text { \"font\" }", "ttf expected"}});
}

}  // namespace
