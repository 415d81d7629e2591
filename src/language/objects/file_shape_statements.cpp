// The statements of the shapes that come from a file: height fields and text.
#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "language/textures/image_statements.h"
#include "shapes/height_field.h"
#include "shapes/text/text.h"

namespace {

// Keeps the faces of text from coinciding with those of the objects it is set on or cut from.
constexpr Vector TEXT_TILT_DEGREES = Uniform_Vector(0.001);

}  // namespace

// height_field { type "file" modifiers }
Object Parse_Height_Field() {
    const auto encoding = Peek() == Token::Pot ? Height_Encoding::By_Halves : Height_Encoding::By_Pixel;
    Object field = Create_HField(Parse_Image_File_Spec(Image_Purpose::Heights), encoding);
    Parse_Object_Modifiers(*field);
    return field;
}

// text { ttf "font", "text", depth, <offset> modifiers }, from behind `ttf`.
Object Parse_Text() {
    const std::string font_name = Parse_String_Expression();
    Skip_Optional_Comma();
    const std::string characters = Parse_String_Expression();
    Skip_Optional_Comma();
    const double depth = Parse_Float();
    Skip_Optional_Comma();
    Object text = Build_Text_Object(font_name, characters, depth, Parse_Vector());
    Object_Rotate(*text, TEXT_TILT_DEGREES, Rotation_Transform(TEXT_TILT_DEGREES));
    Parse_Object_Modifiers(*text);
    return text;
}
