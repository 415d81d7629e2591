// The statements of the shapes. Each starts behind its opening brace and reads up to and including its
// closing one.
#pragma once

#include "objects/object.h"

Object Parse_Sphere();
Object Parse_Plane();
Object Parse_Box();
Object Parse_Disc();
Object Parse_Cylinder();
Object Parse_Cone();
Object Parse_Quadric();
Object Parse_Torus();
Object Parse_Superellipsoid();
Object Parse_Poly();
Object Parse_Cubic();
Object Parse_Quartic();
Object Parse_Triangle();
Object Parse_Smooth_Triangle();
Object Parse_Polygon();
Object Parse_Mesh();

Object Parse_Bicubic_Patch();
Object Parse_Blob();
Object Parse_Julia_Fractal();
Object Parse_Lathe();
Object Parse_Prism();
Object Parse_Sor();
Object Parse_Height_Field();
Object Parse_Text();

Object Parse_Light_Source();
