// Direct light: what each light source adds to a surface.
#pragma once

#include <optional>

#include "objects/light_source.h"
#include "texture/finish.h"

// Bracket the rendering of a frame.
void Init_Lighting();
void Free_Lighting();

// The way from a point to a light.
struct Light_Path {
    Ray ray;  // starts in the interiors of the ray that found the point
    double distance;
    Colour colour;  // of the light, as it arrives at the point
};

// The path with the light attenuated, but not yet shadowed.
Light_Path Compute_Light_Ray(const Light_Source& light, const Ray& eye_ray, const Vector& point);

// The path with the light shadowed too; nothing when no light arrives.
std::optional<Light_Path> Media_Light_Shadow(const Light_Source& light, const Ray& eye_ray,
                                             const Vector& point);

// Remembers the shadowed colour of each light while one hit is shaded, so that its layers and textures share
// the shadow tests. The lists of nested hits lie on one stack.
class Light_List {
public:
    Light_List();
    Light_List(const Light_List&) = delete;
    ~Light_List();

    std::optional<Colour>& operator[](const Light_Source& light) const;

private:
    std::size_t first;
};

// A hit that is being shaded.
struct Surface_Point {
    const Istack_Entry& hit;
    const Ray& ray;
    Vector normal;  // unperturbed, and facing the ray
    double weight;
    const Light_List& lights;
};

// One layer of its texture.
struct Lit_Layer {
    const Finish& finish;
    Colour colour;
    Vector normal;
    double opacity;  // how much of the layer shows
};

// The diffuse light, highlights and iridescence that all the lights give the layer.
Colour Light_Loop(const Surface_Point& surface, const Lit_Layer& layer);
