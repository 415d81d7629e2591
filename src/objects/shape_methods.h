// Turns a shape's own functions into an Object_Methods table. The only downcast of a method call is here.
#pragma once

#include "objects/object.h"

// A shape fills the slots it needs. Copying and freeing come from its record.
template <typename Shape>
struct Shape_Methods {
    using Record = Shape;

    static bool has_no_inside(const Vector&, const Shape&) { return false; }
    static Vector noted_normal(const Shape&, const Istack_Entry& hit) { return hit.detail.hit_normal; }
    static void as_transform(Shape& shape, const Vector&, const Transform_Pair& move) {
        shape.methods->transform(shape, move);
    }
    static void toggle_inverse(Shape& shape) { shape.flags.toggle(OBJ_INVERSE); }
    static void nothing_to_invert(Shape&) {}
    static BBox enclosed_by_surface(const Shape& shape, const BBox& limits) {
        return Is_Inverted(shape) ? limits : Overlap(shape.bbox, limits);
    }

    // Pushes the hits that survive the shape's clipping list; true when there was one.
    bool (*all_intersections)(const Shape&, const Ray&, Istack&);
    // With the inversion applied, but not the clipping list.
    bool (*inside)(const Vector& point, const Shape&) = has_no_inside;
    // Of length 1, in world space.
    Vector (*normal)(const Shape&, const Istack_Entry&) = noted_normal;
    // These four move the shape alone and leave its box up to date.
    void (*translate)(Shape&, const Vector& offset, const Transform_Pair&) = as_transform;
    void (*rotate)(Shape&, const Vector& degrees, const Transform_Pair&) = as_transform;
    void (*scale)(Shape&, const Vector& factors, const Transform_Pair&) = as_transform;
    void (*transform)(Shape&, const Transform_Pair&);
    void (*invert)(Shape&) = toggle_inverse;
    // A box around the surface and the inside, as far as they lie within `limits`. A shape whose inside
    // can reach beyond the box of its surface must fill this, or intersections with it get cut off.
    BBox (*solid_bbox)(const Shape&, const BBox& limits) = enclosed_by_surface;
};

template <const auto& SLOTS>
constexpr Object_Methods Adapt_Methods() {
    using Shape = typename std::remove_cvref_t<decltype(SLOTS)>::Record;
    return {
        .all_intersections =
            [](const Object_Header& object, const Ray& ray, Istack& stack) {
                return SLOTS.all_intersections(static_cast<const Shape&>(object), ray, stack);
            },
        .inside =
            [](const Vector& point, const Object_Header& object) {
                return SLOTS.inside(point, static_cast<const Shape&>(object));
            },
        .normal =
            [](const Object_Header& object, const Istack_Entry& hit) {
                return SLOTS.normal(static_cast<const Shape&>(object), hit);
            },
        .copy = [](const Object_Header& object) -> Object_Header* {
            return Owned_Traits<Shape>::copy(static_cast<const Shape&>(object));
        },
        .translate =
            [](Object_Header& object, const Vector& offset, const Transform_Pair& move) {
                SLOTS.translate(static_cast<Shape&>(object), offset, move);
            },
        .rotate =
            [](Object_Header& object, const Vector& degrees, const Transform_Pair& move) {
                SLOTS.rotate(static_cast<Shape&>(object), degrees, move);
            },
        .scale = [](Object_Header& object, const Vector& factors,
                    const Transform_Pair& move) { SLOTS.scale(static_cast<Shape&>(object), factors, move); },
        .transform = [](Object_Header& object,
                        const Transform_Pair& move) { SLOTS.transform(static_cast<Shape&>(object), move); },
        .invert = [](Object_Header& object) { SLOTS.invert(static_cast<Shape&>(object)); },
        .destroy = [](Object_Header* object) { Owned_Traits<Shape>::destroy(static_cast<Shape*>(object)); },
        .solid_bbox =
            [](const Object_Header& object, const BBox& limits) {
                return SLOTS.solid_bbox(static_cast<const Shape&>(object), limits);
            },
    };
}

template <typename Shape>
Owned<Shape> Create_Object(const Object_Methods& methods, Flags<Object_Type_Bits> type_bits = {},
                           Flags<Object_Flags> flags = {}) {
    Owned<Shape> shape = Make_Owned<Shape>();
    shape->methods = &methods;
    shape->type_bits = type_bits;
    shape->flags = flags;
    return shape;
}
