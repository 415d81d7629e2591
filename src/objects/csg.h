// Constructive solid geometry: union, merge and intersection. A difference is an intersection with
// inverted children.
#pragma once

#include "objects/bbox_tree.h"
#include "objects/object.h"

// Beyond a box, a child's inside test has a known answer and is not asked.
struct Settled_Inside {
    BBox undecided = UNBOUNDED_BBOX;
    bool inside_beyond = false;  // true for an inverted solid, whose box holds what it leaves out
};

struct CSG : Compound {
    static constexpr auto DESCRIPTION = "csg";

    BBox_Tree child_tree;                 // over the boxes of the children, when that pays
    Array<Settled_Inside> child_insides;  // by child, for an intersection or a merge
};

extern const Object_Methods CSG_Union_Methods;
extern const Object_Methods CSG_Merge_Methods;
extern const Object_Methods CSG_Intersection_Methods;

// Without children; the caller adds them and then computes the box.
Owned<CSG> Create_CSG_Union();
Owned<CSG> Create_CSG_Merge();
Owned<CSG> Create_CSG_Intersection();

void Compute_CSG_BBox(CSG& csg);

// Gives every composite within the object its tree, once the object has reached its final place.
void Build_CSG_Trees(Object_Header& object);

// The object as a union, merge or intersection, else null.
inline CSG* As_CSG(Object_Header& object) {
    const bool composite = object.type_bits.has(KIND_COMPOUND) && !object.type_bits.has(KIND_LIGHT_SOURCE);
    return composite ? static_cast<CSG*>(&object) : nullptr;
}
