// The objects of the frame, arranged so that a ray need not be tested against all of them.
#pragma once

#include "objects/bbox_tree.h"
#include "objects/object.h"

struct Scene_Hierarchy {
    // In the order of the scene's list, with each light replaced by its looks_like object. The trees and
    // `unboxed` refer to objects by their place in here.
    Array<const Object_Header*> objects;
    // Those that every ray is tested against: the infinite ones, or all of them when bounding is off.
    Array<std::uint32_t> unboxed;
    BBox_Tree tree;  // over the rest
};

inline Scene_Hierarchy scene_hierarchy;

// Switches bounding off for the rest of the run when the scene has too few objects for it.
void Build_Bounding_Slabs();

inline void Destroy_Bounding_Slabs() { scene_hierarchy = {}; }
