// Keeps track of the interiors that a ray is in.
#pragma once

#include <algorithm>

#include "core/small_list.h"
#include "objects/ray.h"
#include "texture/interior.h"

constexpr std::size_t MAX_CONTAINERS = 100;

// Storage for `Ray::interiors`, kept by whoever changes them.
using Interior_List = Small_List<const Interior*, MAX_CONTAINERS>;

inline bool Is_Inside(const Ray& ray, const Interior& interior) {
    return std::ranges::find(ray.interiors, &interior) != ray.interiors.end();
}

// Fog and media act only where this holds.
inline bool Is_In_Hollow_Space(const Ray& ray) {
    return std::ranges::all_of(ray.interiors, &Interior::hollow);
}

// The ray passes a surface of `interior`: it leaves the interior if it was inside, and enters it otherwise.
// Its new list is in `storage`, which may be where the old one was.
void Cross_Surface(Ray& ray, const Interior& interior, Interior_List& storage);

// Forgets the last frame's camera containers.
void Reset_Camera_Containers();

// Gives a primary ray the interiors around its origin. They are searched for again only when the origin
// has moved, and the list lasts until the next call.
void Init_Camera_Containers(Ray& ray);
