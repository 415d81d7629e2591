// The properties that every shape has, checked with seeded random rays on objects parsed from scene text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "objects/object.h"

enum class Shape_Kind {
    Solid,  // the inside flips across every hit
    Open,   // has an inside that its surface does not enclose: an open cylinder, a disc
    Patch,  // has no inside
};

struct Shape_Case {
    std::string text;  // one whole object statement, without a texture
    Shape_Kind kind = Shape_Kind::Solid;
    // Optional: 0 on the surface and growing about as the distance from it, worked out from geometry.
    double (*distance)(const Vector& point) = nullptr;
    bool true_normals = true;  // false where they are interpolated or estimated
    double tolerance = 1e-6;   // how far a hit may lie from the surface
    double reach = 2;          // the rays aim at points up to this far from the origin on each axis
};

// Hits lie on the surface and in the box; normals are of length 1 and perpendicular; the inside flips across
// a hit and lies within Solid_BBox; transforms, copies, clipping, inversion and CSG do what they should; the
// picture is the same with and without bounding.
void Expect_Shape_Properties(const std::vector<Shape_Case>& cases);

// Parses, in this process, scene text that ends in its only object. An error in it ends the test program.
Object Parse_Test_Object(const std::string& text);

// The depths of all hits, in increasing order. The direction may have any length.
std::vector<double> Hit_Depths(const Object_Header& object, const Vector& origin, const Vector& direction);

// A camera and two lights for a shape within about 2 units of the origin, and the shape in white.
std::string Shape_Scene(const std::string& object_text);

// Each object statement must look like the first, bar a few pixels on the outline.
void Expect_Same_Look(const std::vector<std::string>& object_texts);
