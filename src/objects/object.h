// The object model: the header that every shape starts with, its method table, and the operations that
// work on any object.
#pragma once

#include <optional>

#include "core/flags.h"
#include "core/ownership.h"
#include "objects/bbox.h"
#include "objects/istack.h"
#include "objects/ray.h"

struct Texture;
struct Object_Header;

// An object is copied and freed through its method table; a copy is a Duplicate_Object.
template <>
struct Owned_Traits<Object_Header> {
    static Object_Header* copy(const Object_Header& object);
    static void destroy(Object_Header* object);
};

using Object = Owned<Object_Header>;
using Object_List = Array<Object>;

// What an object is, and which modifiers it accepts.
enum Object_Type_Bits {
    KIND_PATCH = 1 << 0,  // a surface without an inside
    KIND_TEXTURED = 1 << 1,
    KIND_COMPOUND = 1 << 2,  // the record is a Compound
    KIND_TAKES_STURM = 1 << 3,
    KIND_TAKES_WATER_LEVEL = 1 << 4,
    KIND_LIGHT_SOURCE = 1 << 5,
    KIND_TAKES_SMOOTH = 1 << 6,
    KIND_CSG_CHILD = 1 << 7,  // must report every hit, because its parent may reject the nearest
    KIND_SMOOTH_NORMALS = 1 << 8,
    KIND_TAKES_HIERARCHY = 1 << 9,
    KIND_LIGHT_GROUP = 1 << 10,  // a composite of nothing but lights
};

enum Object_Flags {
    OBJ_NO_SHADOW = 1 << 0,
    OBJ_CLOSED = 1 << 1,  // has its end caps
    OBJ_INVERSE = 1 << 2,
    OBJ_SMOOTH = 1 << 3,
    OBJ_DEGENERATE = 1 << 5,  // never hit
    OBJ_STURM = 1 << 6,
    OBJ_OPAQUE = 1 << 7,
    OBJ_PART_TEXTURES = 1 << 8,  // triangles or components carry textures of their own
    OBJ_INFINITE = 1 << 9,
    OBJ_HIERARCHY = 1 << 10,
    OBJ_HOLLOW = 1 << 11,
    OBJ_HOLLOW_GIVEN = 1 << 12,
};

// One table per kind of object, made by Adapt_Methods, where the slots are described.
struct Object_Methods {
    bool (*all_intersections)(const Object_Header&, const Ray&, Istack&);
    bool (*inside)(const Vector&, const Object_Header&);
    Vector (*normal)(const Object_Header&, const Istack_Entry&);
    Object_Header* (*copy)(const Object_Header&);
    void (*translate)(Object_Header&, const Vector&, const Transform_Pair&);
    void (*rotate)(Object_Header&, const Vector&, const Transform_Pair&);
    void (*scale)(Object_Header&, const Vector&, const Transform_Pair&);
    void (*transform)(Object_Header&, const Transform_Pair&);
    void (*invert)(Object_Header&);
    void (*destroy)(Object_Header*);
    BBox (*solid_bbox)(const Object_Header&, const BBox&);
};

struct Object_Header {
    const Object_Methods* methods = nullptr;
    Flags<Object_Type_Bits> type_bits;
    Flags<Object_Flags> flags;
    Shared<Texture> texture;    // shared only with the children that inherit it
    Shared<Interior> interior;  // likewise
    Shared<Object_List> bounded_by;
    Shared<Object_List> clipped_by;  // may be the very list that bounds the object
    BBox bbox = UNBOUNDED_BBOX;      // around the surface, in world space
};

// An object made of others: a CSG composite, or a light source with its looks_like object.
struct Compound : Object_Header {
    Object_List children;
};

// The parent becomes a patch, or textured, when the child is.
void Adopt_Child(Compound& parent, Object child);

inline bool Is_Inverted(const Object_Header& object) { return object.flags.has(OBJ_INVERSE); }

// The object as a `Shape` when its table is `methods`, else null.
template <typename Shape, typename Header>
auto* Shape_If(Header& object, const Object_Methods& methods) {
    using Result = std::conditional_t<std::is_const_v<Header>, const Shape, Shape>;
    return object.methods == &methods ? static_cast<Result*>(&object) : nullptr;
}

// A copy with its own textures, interior, bounds and clips.
Object Duplicate_Object(const Object_Header& object);

// These carry the bounds, clips, textures and interior along. `transform` is the same move as a matrix.
void Object_Translate(Object_Header& object, const Vector& offset, const Transform_Pair& transform);
void Object_Rotate(Object_Header& object, const Vector& degrees, const Transform_Pair& transform);
void Object_Scale(Object_Header& object, const Vector& factors, const Transform_Pair& transform);
void Object_Transform(Object_Header& object, const Transform_Pair& transform);

inline void Object_Invert(Object_Header& object) { object.methods->invert(object); }

// For shapes that take on a transform only when they first need one.
void Append_Transform(Owned<Transform_Pair>& own, const Transform_Pair& then);

// Inside the solid and inside all that clips it.
bool Inside_Object(const Vector& point, const Object_Header& object);

bool Inside_Clip_List(const Vector& point, const Object_List& clips);

inline bool Survives_Clipping(const Vector& point, const Object_Header& object) {
    return !object.clipped_by || Inside_Clip_List(point, *object.clipped_by);
}

// A box around as much of the object's inside and surface as lies within `limits`.
BBox Solid_BBox(const Object_Header& object, const BBox& limits = UNBOUNDED_BBOX);

// A box around the space that all objects of a clipping list have in common.
BBox Clip_List_BBox(const Shared<Object_List>& clips, const BBox& limits = UNBOUNDED_BBOX);

// True when the ray meets, or starts inside, every object of the list.
bool Test_Bounds(const Ray& ray, const Object_List& bounds);

// Pushes the object's hits, unless the ray misses one of its bounding objects.
[[gnu::always_inline]] inline bool All_Intersections(const Object_Header& object, const Ray& ray,
                                                     Istack& stack) {
    if (object.bounded_by && !Test_Bounds(ray, *object.bounded_by)) return false;
    return object.methods->all_intersections(object, ray, stack);
}

// The entry lies on `scratch`, which is emptied first. Of equal depths, the one pushed last wins.
inline const Istack_Entry* Nearest_Hit(const Object_Header& object, const Ray& ray, Istack& scratch) {
    scratch.top = 0;
    if (!All_Intersections(object, ray, scratch)) return nullptr;
    const Istack_Entry* nearest = nullptr;
    for (const Istack_Entry& hit : scratch.hits()) {
        if (!nearest || hit.depth <= nearest->depth) nearest = &hit;
    }
    return nearest;
}

std::optional<Istack_Entry> Nearest_Hit(const Object_Header& object, const Ray& ray);

// Of length 1, and facing whichever way the shape defines.
inline Vector Hit_Normal(const Istack_Entry& hit) { return hit.object->methods->normal(*hit.object, hit); }

// Reports the hit at a world-space depth; false when the object's clipping list removes it.
[[gnu::always_inline]] inline bool Push_Hit(Istack& stack, const Object_Header& object, const Ray& ray,
                                            double depth, const Hit_Detail& detail = {}) {
    const Vector point = Point_At(ray, depth);
    if (!Survives_Clipping(point, object)) return false;
    Istack_Push(stack, {depth, point, &object, detail});
    return true;
}
