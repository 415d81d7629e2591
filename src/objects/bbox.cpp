// Boxes under a transform.
#include "objects/bbox.h"

// Bounds a transformed box by enclosing the images of its eight corners, so a rotation can leave
// the result looser than the contents need.
std::array<Vector, 8> Corners(const BBox& box) {
    std::array<Vector, 8> corners;
    for (unsigned i = 0; i < corners.size(); ++i) {
        corners[i] = {(i & 1 ? box.upper : box.lower).x, (i & 2 ? box.upper : box.lower).y,
                      (i & 4 ? box.upper : box.lower).z};
    }
    return corners;
}

BBox Recompute_Object_BBox(const BBox& box, const Transform_Pair& transform) {
    // Neither shrinking nor moving gives an unbounded object an end.
    if (box.lower == UNBOUNDED_BBOX.lower && box.upper == UNBOUNDED_BBOX.upper) return box;
    BBox moved = EMPTY_BBOX;
    // Enclosing the corners of an empty box would make it real: lower 1 and upper 0 would become 0
    // to 1.
    if (Is_Empty(box)) return moved;
    for (const Vector& corner : Corners(box)) moved = Enclose(moved, Transform_Point(corner, transform));
    return Overlap(moved, UNBOUNDED_BBOX);
}
