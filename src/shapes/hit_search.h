// The search for a ray's hits on a shape of many pieces.
#pragma once

#include "objects/object.h"

struct Hit_Search {
    const Object_Header& object;
    const Ray& ray;
    Istack& stack;
    double min_depth;          // hits nearer than this are the surface the ray has just left
    double limit = MAX_DEPTH;  // pieces beyond it need no test
    bool found = false;

    bool wants(double depth) const { return depth > min_depth && depth < limit; }

    // Only the child of a composite needs hits behind the nearest.
    void offer(double depth, const Hit_Detail& detail = {}) {
        if (!wants(depth) || !Push_Hit(stack, object, ray, depth, detail)) return;
        found = true;
        if (!object.type_bits.has(KIND_CSG_CHILD)) limit = depth;
    }
};
