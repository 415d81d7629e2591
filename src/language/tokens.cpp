// The table of spellings.
#include "language/tokens.h"

#include <array>

namespace {

using enum Token;

// clang-format off
constexpr Reserved_Word WORDS[] = {
    {Float_Constant, "float constant"}, {Float_Identifier, "float identifier"}, {Abs, "abs"}, {Acos, "acos"},
    {Asc, "asc"}, {Asin, "asin"}, {Atan2, "atan2"}, {Ceil, "ceil"}, {Clock, "clock"},
    {Clock_Delta, "clock_delta"}, {Cos, "cos"}, {Defined, "defined"}, {Degrees, "degrees"},
    {Dimension_Size, "dimension_size"}, {Dimensions, "dimensions"}, {Div, "div"}, {Exp, "exp"},
    {False, "false"}, {File_Exists, "file_exists"}, {Floor, "floor"}, {Int, "int"}, {Log, "log"},
    {Max, "max"}, {Min, "min"}, {Mod, "mod"}, {No, "no"}, {Off, "off"}, {On, "on"}, {Pi, "pi"}, {Pow, "pow"},
    {Radians, "radians"}, {Rand, "rand"}, {Seed, "seed"}, {Sin, "sin"}, {Sqrt, "sqrt"}, {Strcmp, "strcmp"},
    {Strlen, "strlen"}, {Tan, "tan"}, {True, "true"}, {Val, "val"}, {Vdot, "vdot"}, {Version, "version"},
    {Vlength, "vlength"}, {Yes, "yes"},

    {Vector_Identifier, "vector identifier"}, {Vaxis_Rotate, "vaxis_rotate"}, {Vcross, "vcross"},
    {Vnormalize, "vnormalize"}, {Vrotate, "vrotate"}, {X, "x"}, {Y, "y"}, {Z, "z"},

    {Alpha, "alpha"}, {Blue, "blue"}, {Filter, "filter"}, {Green, "green"}, {Red, "red"}, {Rgb, "rgb"},
    {Rgbf, "rgbf"}, {Rgbft, "rgbft"}, {Rgbt, "rgbt"}, {Transmit, "transmit"},

    {UV_Identifier, "uv vector identifier"}, {Vector4_Identifier, "4d-vector identifier"},
    {Colour_Identifier, "colour identifier"}, {String_Identifier, "string identifier"},
    {Macro_Identifier, "macro identifier"}, {File_Identifier, "file identifier"},

    {Array_Identifier, "array identifier"}, {Camera_Identifier, "camera identifier"},
    {Colour_Map_Identifier, "colour map identifier"}, {Density_Identifier, "density identifier"},
    {Density_Map_Identifier, "density_map identifier"}, {Finish_Identifier, "finish identifier"},
    {Fog_Identifier, "fog identifier"}, {Interior_Identifier, "interior identifier"},
    {Material_Identifier, "material identifier"}, {Media_Identifier, "media identifier"},
    {Normal_Identifier, "normal identifier"}, {Normal_Map_Identifier, "normal_map identifier"},
    {Object_Identifier, "object identifier"}, {Pigment_Identifier, "pigment identifier"},
    {Pigment_Map_Identifier, "pigment_map identifier"}, {Rainbow_Identifier, "rainbow identifier"},
    {Sky_Sphere_Identifier, "sky_sphere identifier"}, {Slope_Map_Identifier, "slope_map identifier"},
    {Texture_Identifier, "texture identifier"}, {Texture_Map_Identifier, "texture_map identifier"},
    {Transform_Identifier, "transform identifier"},

    {Undeclared_Identifier, "undeclared identifier"}, {Empty_Array, "empty array"},
    {String_Literal, "string literal"}, {End_Of_File, "End of File"},

    {Ampersand, "&"}, {At, "@"}, {Back_Quote, "`"}, {Backslash, "\\"}, {Bar, "|"}, {Colon, ":"},
    {Comma, ", "}, {Dollar, "$"}, {Equals, "="}, {Exclamation, "!"}, {Greater_Or_Equal, ">="}, {Hash, "#"},
    {Hat, "^"}, {Left_Angle, "<"}, {Left_Brace, "{"}, {Left_Bracket, "["}, {Left_Paren, "("},
    {Less_Or_Equal, "<="}, {Minus, "-"}, {Not_Equal, "!="}, {Percent, "%"}, {Period, ". (period)"},
    {Plus, "+"}, {Question, "?"}, {Right_Angle, ">"}, {Right_Brace, "}"}, {Right_Bracket, "]"},
    {Right_Paren, ")"}, {Semicolon, ";"}, {Single_Quote, "'"}, {Slash, "/"}, {Star, "*"}, {Tilde, "~"},

    {Append, "append"}, {Break, "break"}, {Case, "case"}, {Debug, "debug"}, {Declare, "declare"},
    {Default, "default"}, {Else, "else"}, {End, "end"}, {Error, "error"}, {Fclose, "fclose"},
    {Fopen, "fopen"}, {If, "if"}, {Ifdef, "ifdef"}, {Ifndef, "ifndef"}, {Include, "include"},
    {Local, "local"}, {Macro, "macro"}, {Range, "range"}, {Read, "read"}, {Render, "render"},
    {Statistics, "statistics"}, {Switch, "switch"}, {Undef, "undef"}, {Warning, "warning"}, {While, "while"},
    {Write, "write"},

    {Absorption, "absorption"}, {Acosh, "acosh"}, {Adaptive, "adaptive"}, {Adc_Bailout, "adc_bailout"},
    {Agate, "agate"}, {Agate_Turb, "agate_turb"}, {All, "all"}, {Ambient, "ambient"},
    {Ambient_Light, "ambient_light"}, {Angle, "angle"}, {Aperture, "aperture"}, {Arc_Angle, "arc_angle"},
    {Area_Light, "area_light"}, {Array, "array"}, {Asinh, "asinh"}, {Assumed_Gamma, "assumed_gamma"},
    {Atan, "atan"}, {Atanh, "atanh"}, {Average, "average"}, {Background, "background"},
    {Bezier_Spline, "bezier_spline"}, {Bicubic_Patch, "bicubic_patch"}, {Black_Hole, "black_hole"},
    {Blob, "blob"}, {Blur_Samples, "blur_samples"}, {Bounded_By, "bounded_by"}, {Box, "box"},
    {Boxed, "boxed"}, {Bozo, "bozo"}, {Brick, "brick"}, {Brick_Size, "brick_size"},
    {Brightness, "brightness"}, {Brilliance, "brilliance"}, {Bump_Map, "bump_map"}, {Bump_Size, "bump_size"},
    {Bumps, "bumps"}, {Camera, "camera"}, {Caustics, "caustics"}, {Checker, "checker"}, {Chr, "chr"},
    {Clipped_By, "clipped_by"}, {Colour, "color"}, {Colour_Map, "color_map"}, {Colour, "colour"},
    {Colour_Map, "colour_map"}, {Component, "component"}, {Composite, "composite"}, {Concat, "concat"},
    {Cone, "cone"}, {Confidence, "confidence"}, {Conic_Sweep, "conic_sweep"}, {Control0, "control0"},
    {Control1, "control1"}, {Cosh, "cosh"}, {Count, "count"}, {Crackle, "crackle"}, {Crand, "crand"},
    {Cube, "cube"}, {Cubic, "cubic"}, {Cubic_Spline, "cubic_spline"}, {Cubic_Wave, "cubic_wave"},
    {Cylinder, "cylinder"}, {Cylindrical, "cylindrical"}, {Density, "density"},
    {Density_File, "density_file"}, {Density_Map, "density_map"}, {Dents, "dents"}, {Df3, "df3"},
    {Difference, "difference"}, {Diffuse, "diffuse"}, {Direction, "direction"}, {Disc, "disc"},
    {Distance, "distance"}, {Distance_Maximum, "distance_maximum"}, {Eccentricity, "eccentricity"},
    {Emission, "emission"}, {Error_Bound, "error_bound"}, {Extinction, "extinction"},
    {Fade_Distance, "fade_distance"}, {Fade_Power, "fade_power"}, {Falloff, "falloff"},
    {Falloff_Angle, "falloff_angle"}, {Finish, "finish"}, {Fisheye, "fisheye"}, {Flatness, "flatness"},
    {Flip, "flip"}, {Focal_Point, "focal_point"}, {Fog, "fog"}, {Fog_Alt, "fog_alt"},
    {Fog_Offset, "fog_offset"}, {Fog_Type, "fog_type"}, {Frequency, "frequency"}, {Gif, "gif"},
    {Global_Settings, "global_settings"}, {Gradient, "gradient"}, {Granite, "granite"},
    {Gray_Threshold, "gray_threshold"}, {Height_Field, "height_field"}, {Hexagon, "hexagon"},
    {Hf_Gray_16, "hf_gray_16"}, {Hierarchy, "hierarchy"}, {Hollow, "hollow"}, {Hypercomplex, "hypercomplex"},
    {Iff, "iff"}, {Image_Map, "image_map"}, {Interior, "interior"}, {Interpolate, "interpolate"},
    {Intersection, "intersection"}, {Intervals, "intervals"}, {Inverse, "inverse"}, {Ior, "ior"},
    {Irid, "irid"}, {Irid_Wavelength, "irid_wavelength"}, {Jitter, "jitter"},
    {Julia_Fractal, "julia_fractal"}, {Lambda, "lambda"}, {Lathe, "lathe"}, {Leopard, "leopard"},
    {Light_Source, "light_source"}, {Linear_Spline, "linear_spline"}, {Linear_Sweep, "linear_sweep"},
    {Location, "location"}, {Look_At, "look_at"}, {Looks_Like, "looks_like"},
    {Low_Error_Factor, "low_error_factor"}, {Mandel, "mandel"}, {Map_Type, "map_type"}, {Marble, "marble"},
    {Material, "material"}, {Material_Map, "material_map"}, {Matrix, "matrix"},
    {Max_Intersections, "max_intersections"}, {Max_Iteration, "max_iteration"},
    {Max_Trace_Level, "max_trace_level"}, {Media, "media"}, {Media_Attenuation, "media_attenuation"},
    {Media_Interaction, "media_interaction"}, {Merge, "merge"}, {Mesh, "mesh"}, {Metallic, "metallic"},
    {Minimum_Reuse, "minimum_reuse"}, {Mortar, "mortar"}, {Nearest_Count, "nearest_count"},
    {No_Shadow, "no_shadow"}, {Normal, "normal"}, {Normal_Map, "normal_map"},
    {Number_Of_Waves, "number_of_waves"}, {Object, "object"}, {Octaves, "octaves"}, {Offset, "offset"},
    {Omega, "omega"}, {Omnimax, "omnimax"}, {Once, "once"}, {Onion, "onion"}, {Open, "open"},
    {Orthographic, "orthographic"}, {Panoramic, "panoramic"}, {Perspective, "perspective"}, {Pgm, "pgm"},
    {Phase, "phase"}, {Phong, "phong"}, {Phong_Size, "phong_size"}, {Pigment, "pigment"},
    {Pigment_Map, "pigment_map"}, {Planar, "planar"}, {Plane, "plane"}, {Png, "png"}, {Point_At, "point_at"},
    {Poly, "poly"}, {Poly_Wave, "poly_wave"}, {Polygon, "polygon"}, {Pot, "pot"}, {Ppm, "ppm"},
    {Precision, "precision"}, {Prism, "prism"}, {Pwr, "pwr"}, {Quadratic_Spline, "quadratic_spline"},
    {Quadric, "quadric"}, {Quartic, "quartic"}, {Quaternion, "quaternion"}, {Quick_Colour, "quick_color"},
    {Quick_Colour, "quick_colour"}, {Quilted, "quilted"}, {Radial, "radial"}, {Radiosity, "radiosity"},
    {Radius, "radius"}, {Rainbow, "rainbow"}, {Ramp_Wave, "ramp_wave"}, {Ratio, "ratio"},
    {Reciprocal, "reciprocal"}, {Recursion_Limit, "recursion_limit"}, {Reflection, "reflection"},
    {Reflection_Exponent, "reflection_exponent"}, {Refraction, "refraction"}, {Repeat, "repeat"},
    {Right, "right"}, {Ripples, "ripples"}, {Rotate, "rotate"}, {Roughness, "roughness"},
    {Samples, "samples"}, {Scale, "scale"}, {Scallop_Wave, "scallop_wave"}, {Scattering, "scattering"},
    {Shadowless, "shadowless"}, {Sine_Wave, "sine_wave"}, {Sinh, "sinh"}, {Sky, "sky"},
    {Sky_Sphere, "sky_sphere"}, {Slice, "slice"}, {Slope_Map, "slope_map"}, {Smooth, "smooth"},
    {Smooth_Triangle, "smooth_triangle"}, {Sor, "sor"}, {Specular, "specular"}, {Sphere, "sphere"},
    {Spherical, "spherical"}, {Spiral1, "spiral1"}, {Spiral2, "spiral2"}, {Spotlight, "spotlight"},
    {Spotted, "spotted"}, {Sqr, "sqr"}, {Str, "str"}, {Strength, "strength"}, {Strlwr, "strlwr"},
    {Strupr, "strupr"}, {Sturm, "sturm"}, {Substr, "substr"}, {Superellipsoid, "superellipsoid"},
    {Sys, "sys"}, {T, "t"}, {Tanh, "tanh"}, {Text, "text"}, {Texture, "texture"},
    {Texture_Map, "texture_map"}, {Tga, "tga"}, {Thickness, "thickness"}, {Threshold, "threshold"},
    {Tightness, "tightness"}, {Tile2, "tile2"}, {Tiles, "tiles"}, {Torus, "torus"}, {Track, "track"},
    {Transform, "transform"}, {Translate, "translate"}, {Triangle, "triangle"},
    {Triangle_Wave, "triangle_wave"}, {Ttf, "ttf"}, {Turb_Depth, "turb_depth"}, {Turbulence, "turbulence"},
    {Type, "type"}, {U, "u"}, {U_Steps, "u_steps"}, {Ultra_Wide_Angle, "ultra_wide_angle"}, {Union, "union"},
    {Up, "up"}, {Use_Colour, "use_color"}, {Use_Colour, "use_colour"}, {Use_Index, "use_index"}, {V, "v"},
    {V_Steps, "v_steps"}, {Variance, "variance"}, {Warp, "warp"}, {Water_Level, "water_level"},
    {Waves, "waves"}, {Width, "width"}, {Wood, "wood"}, {Wrinkles, "wrinkles"},
};
// clang-format on

constexpr auto TEXTS = [] {
    // One slot for each token, indexed by its number. The empty braces set all slots to null,
    // which the loop below reads as "no text yet"; without them the test there would look at unset
    // pointers. As TEXTS is constexpr, the whole table is built at compile time, and a row whose
    // id lies beyond TOKEN_KINDS stops the build instead of writing past the end. That happens
    // when a token is added behind Wrinkles without adapting TOKEN_KINDS.
    std::array<const char*, TOKEN_KINDS> texts = {};
    // Goes through the rows in the order in which they are written, and for tokens with several
    // spellings that order decides the result.
    for (const auto& [id, text] : WORDS) {
        // The first row of a token wins and later ones are passed over. Colour has "color" before
        // "colour", so the slot gets "color" and keeps it; Colour_Map, Quick_Colour and Use_Colour
        // work the same way. Swapping two such rows changes the wording of messages, but not what
        // Reserved_Words offers.
        if (!texts[static_cast<int>(id)]) texts[static_cast<int>(id)] = text;
    }
    // A token without a row would still be null here, and nothing in this loop reports it. So each
    // new member of Token needs a row in WORDS, even if it can't be written as a word, as with
    // "float constant".
    return texts;
}();

}  // namespace

// Hands out the table itself, not a copy; it lasts as long as the program, so the span and its
// texts may be kept. Second spellings are included, which makes the span longer than TOKEN_KINDS.
// A row's position is therefore not its token's number: behind the row of Colour_Map, "color_map",
// comes Colour again with "colour". Take the id from the row.
std::span<const Reserved_Word> Reserved_Words() { return WORDS; }

// A plain index without a check, so `id` must be a real member of Token. The text is meant for
// reading and need not match what stands in a scene: Period gives ". (period)", Comma has a space
// behind it, and End_Of_File gives "End of File". The caller must not free the result, which
// points to a string literal.
const char* Token_Text(Token id) { return TEXTS[static_cast<int>(id)]; }
