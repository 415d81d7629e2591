// A composite has no surface of its own: it passes on those hits of its children that its rule keeps.
#include "objects/csg.h"

#include <algorithm>

#include "core/messages.h"
#include "objects/basic/quadric.h"
#include "objects/shape_methods.h"

namespace {

// With fewer children, testing their boxes costs as much as it saves.
constexpr std::size_t MIN_TREE_CHILDREN = 3;

// A settled box is widened by this share of its longest side and by the absolute amount, well beyond the
// tolerances that the shapes' inside tests allow themselves at their surfaces.
constexpr double SETTLED_SLACK_SHARE = 1e-3;
constexpr double SETTLED_SLACK = 1e-6;

template <typename Visitor>
void for_children_along(const CSG& csg, const Ray& ray, Visitor visit) {
    if (csg.child_tree.nodes.empty()) {
        if (!Ray_Meets_BBox(ray, csg.bbox)) return;
        for (const Object& child : csg.children) visit(*child);
        return;
    }
    Walk_BBox_Tree(csg.child_tree, ray, NO_DEPTH_LIMIT, [&](std::uint32_t item) {
        visit(*csg.children[item]);
        return NO_DEPTH_LIMIT;
    });
}

// Pushes the hits for which `keeps(point, child)` holds.
template <typename Rule>
bool push_kept_hits(const CSG& csg, const Ray& ray, Istack& stack, Rule keeps) {
    const Pooled_Istack own;
    bool found = false;
    for_children_along(csg, ray, [&](const Object_Header& child) {
        All_Intersections(child, ray, *own);
        while (own->top > 0) {
            const Istack_Entry& hit = own->entries[--own->top];
            if (!keeps(hit.hit_point, child)) continue;
            Istack_Push(stack, hit);
            found = true;
        }
    });
    return found;
}

bool child_says_inside(const Vector& point, const CSG& csg, std::size_t index) {
    if (!csg.child_insides.empty()) {
        const Settled_Inside& settled = csg.child_insides[index];
        if (!Contains(settled.undecided, point)) return settled.inside_beyond;
    }
    return Inside_Object(point, *csg.children[index]);
}

// True when every child but `except` gives the answer `inside` for the point.
bool all_children_say(bool inside, const Vector& point, const CSG& csg,
                      const Object_Header* except = nullptr) {
    for (std::size_t index = 0; index < csg.children.size(); ++index) {
        if (csg.children[index].get() != except && child_says_inside(point, csg, index) != inside)
            return false;
    }
    return true;
}

bool All_CSG_Union_Intersections(const CSG& csg, const Ray& ray, Istack& stack) {
    bool found = false;
    if (csg.clipped_by) {
        found = push_kept_hits(csg, ray, stack, [&](const Vector& point, const Object_Header&) {
            return Inside_Clip_List(point, *csg.clipped_by);
        });
    } else {
        for_children_along(
            csg, ray, [&](const Object_Header& child) { found |= All_Intersections(child, ray, stack); });
    }
    return Count_Test(Test_Stat::CSG_Union_Tests, found);
}

bool All_CSG_Merge_Intersections(const CSG& csg, const Ray& ray, Istack& stack) {
    const auto keeps = [&](const Vector& point, const Object_Header& child) {
        return Survives_Clipping(point, csg) && all_children_say(false, point, csg, &child);
    };
    return Count_Test(Test_Stat::CSG_Merge_Tests, push_kept_hits(csg, ray, stack, keeps));
}

bool All_CSG_Intersection_Intersections(const CSG& csg, const Ray& ray, Istack& stack) {
    const auto keeps = [&](const Vector& point, const Object_Header& child) {
        return all_children_say(true, point, csg, &child) && Survives_Clipping(point, csg);
    };
    return Count_Test(Test_Stat::CSG_Intersection_Tests, push_kept_hits(csg, ray, stack, keeps));
}

bool Inside_CSG_Union(const Vector& point, const CSG& csg) { return !all_children_say(false, point, csg); }

bool Inside_CSG_Intersection(const Vector& point, const CSG& csg) {
    return all_children_say(true, point, csg);
}

BBox union_solid_bbox(const CSG& csg, const BBox& limits) {
    BBox box = EMPTY_BBOX;
    for (const Object& child : csg.children) {
        const BBox part = Solid_BBox(*child, limits);
        if (!Is_Empty(part)) box = Enclose(box, part);
    }
    return box;
}

// Quadrics come last: most of them end only where something else sets a limit.
BBox intersection_solid_bbox(const CSG& csg, const BBox& limits) {
    BBox box = limits;
    for (const bool quadrics : {false, true}) {
        for (const Object& child : csg.children) {
            if ((child->methods == &Quadric_Methods) == quadrics) box = Solid_BBox(*child, box);
        }
    }
    return box;
}

BBox children_bbox(const CSG& csg) {
    BBox box = EMPTY_BBOX;
    for (const Object& child : csg.children) box = Enclose(box, child->bbox);
    return box;
}

template <void (*MOVE)(Object_Header&, const Vector&, const Transform_Pair&)>
void move_csg(CSG& csg, const Vector& by, const Transform_Pair& transform) {
    for (const Object& child : csg.children) MOVE(*child, by, transform);
    csg.bbox = Recompute_Object_BBox(csg.bbox, transform);
}

void Transform_CSG(CSG& csg, const Transform_Pair& transform) {
    for (const Object& child : csg.children) Object_Transform(*child, transform);
    csg.bbox = Recompute_Object_BBox(csg.bbox, transform);
}

// True when inverting the object turns its inside into exactly the rest of space.
bool inverts_cleanly(const Object& object) {
    if (object->clipped_by || object->type_bits.has(KIND_PATCH)) return false;
    if (!object->type_bits.has(KIND_COMPOUND)) return true;
    return std::ranges::all_of(static_cast<const Compound&>(*object).children, inverts_cleanly);
}

// De Morgan's rule: the inverse is the dual composite of the inverted children.
void invert_into(CSG& csg, const Object_Methods& dual) {
    csg.methods = &dual;
    for (const Object& child : csg.children) Object_Invert(*child);
    csg.flags.toggle(OBJ_INVERSE);
    // A clipped child hides less after the inversion than before, which uncovers more of the others.
    if (!std::ranges::all_of(csg.children, inverts_cleanly)) {
        csg.bbox = Clip_List_BBox(csg.clipped_by, children_bbox(csg));
    }
}

void Invert_CSG_Union(CSG& csg) { invert_into(csg, CSG_Intersection_Methods); }

void Invert_CSG_Intersection(CSG& csg) { invert_into(csg, CSG_Merge_Methods); }

BBox widened(const BBox& box) {
    const double slack = SETTLED_SLACK_SHARE * Max_Component(Lengths(box)) + SETTLED_SLACK;
    return {box.lower - Uniform_Vector(slack), box.upper + Uniform_Vector(slack)};
}

// A bounding object may have lent a box smaller than the solid, which then says nothing about its inside.
bool boxes_hold_solids(const Object& object) {
    const auto all_hold = [](const Object_List& list) {
        return std::ranges::all_of(list, boxes_hold_solids);
    };
    if (object->bounded_by || (object->clipped_by && !all_hold(*object->clipped_by))) return false;
    return !object->type_bits.has(KIND_COMPOUND) || all_hold(static_cast<const Compound&>(*object).children);
}

// By the promise of the solid box, the child's inside lies within it. An inverted shape is the rest of space
// around the solid that it would be if inverted back, so the box of that solid holds all that it leaves out.
Settled_Inside settle_inside(const Object& owned) {
    Settled_Inside settled;
    Object_Header& child = *owned;
    if (child.type_bits.has(KIND_LIGHT_SOURCE) || !boxes_hold_solids(owned)) return settled;
    if (const BBox box = Solid_BBox(child, UNBOUNDED_BBOX); !Is_Empty(box) && !Is_Infinite(box)) {
        return {widened(box), false};
    }
    if (Is_Inverted(child) && !child.type_bits.has(KIND_COMPOUND) && !child.clipped_by) {
        Object_Invert(child);
        const BBox box = Solid_BBox(child, UNBOUNDED_BBOX);
        Object_Invert(child);
        if (!Is_Empty(box)) settled = {widened(box), true};
    }
    return settled;
}

constexpr Shape_Methods<CSG> csg_slots(Shape_Methods<CSG> slots) {
    slots.translate = move_csg<Object_Translate>;
    slots.rotate = move_csg<Object_Rotate>;
    slots.scale = move_csg<Object_Scale>;
    slots.transform = Transform_CSG;
    return slots;
}

constexpr Shape_Methods<CSG> UNION_SLOTS = csg_slots({
    .all_intersections = All_CSG_Union_Intersections,
    .inside = Inside_CSG_Union,
    .invert = Invert_CSG_Union,
    .solid_bbox = union_solid_bbox,
});

constexpr Shape_Methods<CSG> MERGE_SLOTS = csg_slots({
    .all_intersections = All_CSG_Merge_Intersections,
    .inside = Inside_CSG_Union,
    .invert = Invert_CSG_Union,
    .solid_bbox = union_solid_bbox,
});

constexpr Shape_Methods<CSG> INTERSECTION_SLOTS = csg_slots({
    .all_intersections = All_CSG_Intersection_Intersections,
    .inside = Inside_CSG_Intersection,
    .invert = Invert_CSG_Intersection,
    .solid_bbox = intersection_solid_bbox,
});

}  // namespace

const Object_Methods CSG_Union_Methods = Adapt_Methods<UNION_SLOTS>();
const Object_Methods CSG_Merge_Methods = Adapt_Methods<MERGE_SLOTS>();
const Object_Methods CSG_Intersection_Methods = Adapt_Methods<INTERSECTION_SLOTS>();

Owned<CSG> Create_CSG_Union() { return Create_Object<CSG>(CSG_Union_Methods, {KIND_COMPOUND}); }
Owned<CSG> Create_CSG_Merge() { return Create_Object<CSG>(CSG_Merge_Methods, {KIND_COMPOUND}); }
Owned<CSG> Create_CSG_Intersection() { return Create_Object<CSG>(CSG_Intersection_Methods, {KIND_COMPOUND}); }

void Compute_CSG_BBox(CSG& csg) {
    const bool intersection = csg.methods == &CSG_Intersection_Methods;
    const BBox box = intersection ? intersection_solid_bbox(csg, UNBOUNDED_BBOX) : children_bbox(csg);
    if (Is_Empty(box)) Warning_Message(0, "Degenerate CSG bounding box (not used!).\n");
    else csg.bbox = Max_Component(Lengths(box)) > MAX_BBOX_LENGTH ? UNBOUNDED_BBOX : box;
}

void Build_CSG_Trees(Object_Header& object) {
    if (!object.type_bits.has(KIND_COMPOUND)) return;
    const Object_List& children = static_cast<Compound&>(object).children;
    for (const Object& child : children) Build_CSG_Trees(*child);
    if (object.methods == &CSG_Intersection_Methods || object.methods == &CSG_Merge_Methods) {
        Array<Settled_Inside>& settled = As_CSG(object)->child_insides;
        settled = Make_Array<Settled_Inside>(children.size(), "inside tests");
        std::ranges::transform(children, settled.begin(), settle_inside);
    }
    if (children.size() < MIN_TREE_CHILDREN) return;

    Array<BBox> boxes = Make_Array<BBox>(children.size(), "bounding boxes");
    std::ranges::transform(children, boxes.begin(), [](const Object& child) { return child->bbox; });
    As_CSG(object)->child_tree = Build_BBox_Tree(boxes);
}
