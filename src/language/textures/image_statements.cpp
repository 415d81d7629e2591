// File types, and the settings that say how an image is laid over a surface.
#include "language/textures/image_statements.h"

#include "language/expressions.h"
#include "language/parser.h"

namespace {

// Lets a palette index that was computed fall a little short of its whole number.
constexpr double INDEX_TOLERANCE = 0.01;

// Takes the file name as a string expression and reads the file at once. `pot` shares the GIF
// reader and `sys` the Targa reader, so afterwards only the token tells them apart; that is why
// serves() is given the token and not the image.
Image_Record read_image(Token file_type, Image_Purpose purpose) {
    switch (file_type) {
        case Token::Gif:
        case Token::Pot: return Read_GIF_File(Parse_String_Expression());
        case Token::Sys:
        case Token::Tga: return Targa_Read_Image(Parse_String_Expression());
        case Token::Iff: return Read_IFF_File(Parse_String_Expression());
        case Token::Pgm: return Pgm_Read_Image(Parse_String_Expression());
        case Token::Ppm: return Ppm_Read_Image(Parse_String_Expression());
        case Token::Png: return Png_Read_Image(Parse_String_Expression(), purpose);
        default: Expected_Error("map file spec");
    }
}

bool serves(Token file_type, Image_Purpose purpose) {
    // Heights may come from `pot` but not from `sys` or `iff`; for the other purposes it is `pot`
    // alone that is refused.
    if (purpose == Image_Purpose::Heights) return file_type != Token::Sys && file_type != Token::Iff;
    return file_type != Token::Pot;
}

Image_Map parse_file(Image_Purpose purpose) {
    return {Make_Shared<Image_Record>(Parse_Image_File_Spec(purpose))};
}

Projection parse_projection() {
    const int number = Parse_Int();
    for (const auto projection : {Projection::Spherical, Projection::Cylindrical, Projection::Torus}) {
        if (number == static_cast<int>(projection)) return projection;
    }
    // A number that matches none of the three falls back to planar without a message, unlike an
    // unknown interpolation, which is fatal.
    return Projection::Planar;
}

Interpolation parse_interpolation() {
    const int number = Parse_Int();
    for (const auto kind :
         {Interpolation::None, Interpolation::Bilinear, Interpolation::Normalised_Distance}) {
        if (number == static_cast<int>(kind)) return kind;
    }
    Fatal_Error("Unknown interpolation type %d (use 0, 2 or 4).", number);
}

// False means that nothing was taken, so callers can use it as the condition of a loop and leave
// the next token to whoever comes after.
bool accept_mapping_item(Image_Map& map) {
    if (Accept(Token::Map_Type)) map.projection = parse_projection();
    else if (Accept(Token::Interpolate)) map.interpolation = parse_interpolation();
    else if (Accept(Token::Once)) map.once = true;
    else return false;
    return true;
}

// Adds the colour choice to the mapping items. Material images call accept_mapping_item directly
// and so do not accept these two keywords.
bool accept_image_item(Image_Map& map) {
    if (Accept(Token::Use_Colour)) map.use_colour = true;
    else if (Accept(Token::Use_Index)) map.use_colour = false;
    else return accept_mapping_item(map);
    return true;
}

std::uint16_t parse_palette_level() {
    // An amount of 1 becomes 255, and larger ones are kept as far as 16 bits allow: 300 gives
    // 76500, which is cut to 65535. Negative amounts become 0.
    return std::clamp<int>(To_Int(Parse_Float() * 255), 0, std::numeric_limits<std::uint16_t>::max());
}

// filter | transmit, then `all` or an index, then the amount.
void parse_palette_transparency(Array<Image_Palette_Entry>& palette) {
    const Token keyword = Get_Token();
    if (keyword == Token::Alpha) Parse_Warning(1.55, "Keyword ALPHA discontinued. Use FILTER instead.");
    if (keyword != Token::Filter && keyword != Token::Transmit) Expected_Error("filter or transmit");
    const bool filter = keyword == Token::Filter;
    // A pointer to the member lets the code below serve both keywords.
    const auto channel = filter ? &Image_Palette_Entry::filter : &Image_Palette_Entry::transmit;

    if (Accept(Token::All)) {
        const std::uint16_t level = parse_palette_level();
        // With an empty palette this changes nothing, whereas naming a single index is an error
        // then.
        for (Image_Palette_Entry& entry : palette) entry.*channel = level;
        return;
    }
    // A computed 2.995 becomes 3.005 and so selects entry 3.
    const int index = To_Int(Parse_Float() + INDEX_TOLERANCE);
    // Tested before the range, so that an image without a palette gets a message of its own.
    if (palette.empty()) Not_With_Error(Token_Text(keyword), "non color-mapped image");
    // With 16 entries, 0 to 15 are allowed.
    if (index < 0 || index >= std::ssize(palette)) {
        Fatal_Error("%s color register value out of range.", filter ? "FILTER" : "TRANSMIT");
    }
    Skip_Optional_Comma();
    palette[index].*channel = parse_palette_level();
}

}  // namespace

Image_Record Parse_Image_File_Spec(Image_Purpose purpose) {
    // Older scenes put values before the file type. They are read and dropped, however many there
    // are, except for heights, where they are not accepted.
    while (purpose != Image_Purpose::Heights && Expression_Follows()) {
        Parse_Warning(1.5, "Old style orientation vector or map type not supported.  Ignoring value.");
        Parse_Vector();
    }
    const Token file_type = Get_Token();
    Image_Record image = read_image(file_type, purpose);
    // The file has been read by now; a word that is no file type at all has already failed in
    // read_image.
    if (!serves(file_type, purpose)) Fatal_Error("File type not supported here.");
    return image;
}

Image_Map Parse_Image_Map_Body() {
    Open_Brace();
    Image_Map map = parse_file(Image_Purpose::Colours);
    while (true) {
        // Only peeks, because parse_palette_transparency reads the keyword itself to tell filter
        // from transmit.
        if (Is_Colour_Keyword(Peek())) parse_palette_transparency(map.image->palette);
        else if (!accept_image_item(map)) break;
    }
    Close_Brace();
    // Has to wait until all items are read, since filter and transmit change the palette that
    // belongs to the image.
    map.has_filter = Has_Transparent_Pixels(*map.image);
    return map;
}

// `bump_size` is written only if the keyword occurs, so the caller's value serves as the default.
Image_Map Parse_Bump_Map_Body(float& bump_size) {
    Open_Brace();
    Image_Map map = parse_file(Image_Purpose::Colours);
    while (true) {
        if (Accept(Token::Bump_Size)) bump_size = Parse_Single();
        else if (!accept_image_item(map)) break;
    }
    Close_Brace();
    return map;
}

Image_Map Parse_Material_Image() {
    Image_Map map = parse_file(Image_Purpose::Materials);
    // There are no braces here: the first token that is not a mapping item ends the loop and stays
    // for the caller.
    while (accept_mapping_item(map)) {
    }
    return map;
}
