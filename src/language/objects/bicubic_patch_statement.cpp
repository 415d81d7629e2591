// The bicubic_patch statement.
#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "shapes/bicubic_patch.h"

namespace {

constexpr int NO_TYPE = -1;
constexpr int STORED_TYPE = 1;

// The flatness of the types that give none in a list of bare numbers.
constexpr double BARE_FLATNESS = 0.1;

// type [flatness] u_steps v_steps; gives the type.
int parse_bare_numbers(Patch_Settings& settings) {
    Parse_Warning(1.5, "Should use keywords for bicubic parameters.");
    const int type = Parse_Int();
    settings.flatness = type == 2 || type == 3 ? Parse_Float() : BARE_FLATNESS;
    settings.u_steps = Parse_Int();
    settings.v_steps = Parse_Int();
    return type;
}

Patch_Settings parse_settings() {
    Patch_Settings settings;
    int type = NO_TYPE;
    while (true) {
        if (Accept(Token::Type)) type = Parse_Int();
        else if (Accept(Token::Flatness)) settings.flatness = Parse_Float();
        else if (Accept(Token::U_Steps)) settings.u_steps = Parse_Int();
        else if (Accept(Token::V_Steps)) settings.v_steps = Parse_Int();
        else break;
    }
    if (Float_Follows()) type = parse_bare_numbers(settings);

    if (type > STORED_TYPE) Parse_Warning(0, "Patch type no longer supported. Using type 1.");
    if (type < 0) Fatal_Error("Undefined bicubic patch type.");
    settings.stored = type >= STORED_TYPE;
    return settings;
}

}  // namespace

// bicubic_patch { type F | flatness F | u_steps F | v_steps F ..., 16 points modifiers }
Object Parse_Bicubic_Patch() {
    const Patch_Settings settings = parse_settings();
    Control_Net points;
    for (auto& row : points) {
        for (Vector& point : row) {
            Skip_Optional_Comma();
            point = Parse_Vector();
        }
    }
    Object patch = Create_Bicubic_Patch(points, settings);
    Parse_Object_Modifiers(*patch);
    return patch;
}
