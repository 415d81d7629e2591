// Every kind of token, the groups they fall into, and their names in messages.
#pragma once

#include <cstdint>
#include <span>

// The tests below rely on the first and last member of each group.
// clang-format off
enum class Token : std::uint16_t {
    // What gives a float.
    Float_Constant, Float_Identifier, Abs, Acos, Asc, Asin, Atan2, Ceil, Clock, Clock_Delta, Cos, Defined,
    Degrees, Dimension_Size, Dimensions, Div, Exp, False, File_Exists, Floor, Int, Log, Max, Min, Mod, No,
    Off, On, Pi, Pow, Radians, Rand, Seed, Sin, Sqrt, Strcmp, Strlen, Tan, True, Val, Vdot, Version, Vlength,
    Yes,

    // What gives a vector.
    Vector_Identifier, Vaxis_Rotate, Vcross, Vnormalize, Vrotate, X, Y, Z,

    // The items of a colour.
    Alpha, Blue, Filter, Green, Red, Rgb, Rgbf, Rgbft, Rgbt, Transmit,

    // Identifiers with rules of their own.
    UV_Identifier, Vector4_Identifier, Colour_Identifier, String_Identifier, Macro_Identifier,
    File_Identifier,

    // Identifiers that are only ever declared and copied.
    Array_Identifier, Camera_Identifier, Colour_Map_Identifier, Density_Identifier, Density_Map_Identifier,
    Finish_Identifier, Fog_Identifier, Interior_Identifier, Material_Identifier, Media_Identifier,
    Normal_Identifier, Normal_Map_Identifier, Object_Identifier, Pigment_Identifier, Pigment_Map_Identifier,
    Rainbow_Identifier, Sky_Sphere_Identifier, Slope_Map_Identifier, Texture_Identifier,
    Texture_Map_Identifier, Transform_Identifier,

    // Other tokens that are not words.
    Undeclared_Identifier, Empty_Array, String_Literal, End_Of_File,

    // Punctuation.
    Ampersand, At, Back_Quote, Backslash, Bar, Colon, Comma, Dollar, Equals, Exclamation, Greater_Or_Equal,
    Hash, Hat, Left_Angle, Left_Brace, Left_Bracket, Left_Paren, Less_Or_Equal, Minus, Not_Equal, Percent,
    Period, Plus, Question, Right_Angle, Right_Brace, Right_Bracket, Right_Paren, Semicolon, Single_Quote,
    Slash, Star, Tilde,

    // The words of directives.
    Append, Break, Case, Debug, Declare, Default, Else, End, Error, Fclose, Fopen, If, Ifdef, Ifndef, Include,
    Local, Macro, Range, Read, Render, Statistics, Switch, Undef, Warning, While, Write,

    // The words of statements.
    Absorption, Acosh, Adaptive, Adc_Bailout, Agate, Agate_Turb, All, Ambient, Ambient_Light, Angle, Aperture,
    Arc_Angle, Area_Light, Array, Asinh, Assumed_Gamma, Atan, Atanh, Average, Background, Bezier_Spline,
    Bicubic_Patch, Black_Hole, Blob, Blur_Samples, Bounded_By, Box, Boxed, Bozo, Brick, Brick_Size,
    Brightness, Brilliance, Bump_Map, Bump_Size, Bumps, Camera, Caustics, Checker, Chr, Clipped_By, Colour,
    Colour_Map, Component, Composite, Concat, Cone, Confidence, Conic_Sweep, Control0, Control1, Cosh, Count,
    Crackle, Crand, Cube, Cubic, Cubic_Spline, Cubic_Wave, Cylinder, Cylindrical, Density, Density_File,
    Density_Map, Dents, Df3, Difference, Diffuse, Direction, Disc, Distance, Distance_Maximum, Eccentricity,
    Emission, Error_Bound, Extinction, Fade_Distance, Fade_Power, Falloff, Falloff_Angle, Finish, Fisheye,
    Flatness, Flip, Focal_Point, Fog, Fog_Alt, Fog_Offset, Fog_Type, Frequency, Gif, Global_Settings,
    Gradient, Granite, Gray_Threshold, Height_Field, Hexagon, Hf_Gray_16, Hierarchy, Hollow, Hypercomplex,
    Iff, Image_Map, Interior, Interpolate, Intersection, Intervals, Inverse, Ior, Irid, Irid_Wavelength,
    Jitter, Julia_Fractal, Lambda, Lathe, Leopard, Light_Source, Linear_Spline, Linear_Sweep, Location,
    Look_At, Looks_Like, Low_Error_Factor, Mandel, Map_Type, Marble, Material, Material_Map, Matrix,
    Max_Intersections, Max_Iteration, Max_Trace_Level, Media, Media_Attenuation, Media_Interaction, Merge,
    Mesh, Metallic, Minimum_Reuse, Mortar, Nearest_Count, No_Shadow, Normal, Normal_Map, Number_Of_Waves,
    Object, Octaves, Offset, Omega, Omnimax, Once, Onion, Open, Orthographic, Panoramic, Perspective, Pgm,
    Phase, Phong, Phong_Size, Pigment, Pigment_Map, Planar, Plane, Png, Point_At, Poly, Poly_Wave, Polygon,
    Pot, Ppm, Precision, Prism, Pwr, Quadratic_Spline, Quadric, Quartic, Quaternion, Quick_Colour, Quilted,
    Radial, Radiosity, Radius, Rainbow, Ramp_Wave, Ratio, Reciprocal, Recursion_Limit, Reflection,
    Reflection_Exponent, Refraction, Repeat, Right, Ripples, Rotate, Roughness, Samples, Scale, Scallop_Wave,
    Scattering, Shadowless, Sine_Wave, Sinh, Sky, Sky_Sphere, Slice, Slope_Map, Smooth, Smooth_Triangle, Sor,
    Specular, Sphere, Spherical, Spiral1, Spiral2, Spotlight, Spotted, Sqr, Str, Strength, Strlwr, Strupr,
    Sturm, Substr, Superellipsoid, Sys, T, Tanh, Text, Texture, Texture_Map, Tga, Thickness, Threshold,
    Tightness, Tile2, Tiles, Torus, Track, Transform, Translate, Triangle, Triangle_Wave, Ttf, Turb_Depth,
    Turbulence, Type, U, U_Steps, Ultra_Wide_Angle, Union, Up, Use_Colour, Use_Index, V, V_Steps, Variance,
    Warp, Water_Level, Waves, Width, Wood, Wrinkles,
};
// clang-format on

constexpr int TOKEN_KINDS = static_cast<int>(Token::Wrinkles) + 1;

// Numbers and float identifiers count as float functions, `x` and vector identifiers as vector functions.
constexpr bool Is_Float_Function(Token id) { return id <= Token::Yes; }
constexpr bool Is_Vector_Function(Token id) { return id >= Token::Vector_Identifier && id <= Token::Z; }
constexpr bool Is_Colour_Keyword(Token id) { return id >= Token::Alpha && id <= Token::Transmit; }

constexpr bool Is_Record_Identifier(Token id) {
    return id >= Token::Array_Identifier && id <= Token::Transform_Identifier;
}

// A name that has a value, of whatever kind.
constexpr bool Is_Declared_Identifier(Token id) {
    return id == Token::Float_Identifier || id == Token::Vector_Identifier ||
           (id >= Token::UV_Identifier && id <= Token::Transform_Identifier);
}

struct Reserved_Word {
    Token id;
    const char* text;
};

// At least one row for each token. Only the texts that have the form of a name can be written in a scene.
std::span<const Reserved_Word> Reserved_Words();

// The first of the token's spellings.
const char* Token_Text(Token id);
