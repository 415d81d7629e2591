// The operations that work on any object through its header and method table.
#include "objects/object.h"

#include <algorithm>

#include "core/messages.h"
#include "core/scoped_value.h"
#include "texture/interior.h"
#include "texture/texture.h"

namespace {

// A loop can wrap a declared object in ever more composites. Each round copies it, so this is where a
// depth that would overflow the stack is noticed.
constexpr int MAX_COPY_DEPTH = 1000;

// The number of Duplicate_Object calls now running one inside another, not the number of copies
// made.
int copy_depth = 0;

template <typename T>
Shared<T> own_copy(const Shared<T>& shared) {
    // Null stays null. Copying a list copies its objects too, each through Owned_Traits.
    return shared ? Make_Shared<T>(*shared) : nullptr;
}

// Moves all that an object carries with it; `move` does the same to a bounding or clipping object.
template <typename Move>
void move_attachments(Object_Header& object, const Transform_Pair& transform, Move move) {
    const auto move_all = [&](const Shared<Object_List>& list) {
        if (!list) return;
        for (const Object& member : *list) move(*member);
    };
    move_all(object.bounded_by);
    // One list may serve both purposes. Moved twice, a clip translated by 1 would end up 2 away.
    if (object.clipped_by != object.bounded_by) move_all(object.clipped_by);
    if (object.texture) Transform_Textures(*object.texture, transform);
    if (object.interior) Transform_Interior(*object.interior, transform);
}

}  // namespace

// Copying a list of children arrives here for each child, which is how Duplicate_Object recurses
// through a composite. The caller takes over the released pointer.
Object_Header* Owned_Traits<Object_Header>::copy(const Object_Header& object) {
    return Duplicate_Object(object).release();
}

// The header has no virtual destructor, so the table's function must free the record as its real
// type.
void Owned_Traits<Object_Header>::destroy(Object_Header* object) { object->methods->destroy(object); }

void Adopt_Child(Compound& parent, Object child) {
    // The bits have to be read before the child is moved into the list, since `child` is given up
    // there.
    for (const Object_Type_Bits bit : {KIND_PATCH, KIND_TEXTURED}) {
        if (child->type_bits.has(bit)) parent.type_bits.set(bit);
    }
    parent.children.push_back(std::move(child));
}

Object Duplicate_Object(const Object_Header& object) {
    const Scoped_Value depth(copy_depth, copy_depth + 1);
    // The count includes this call: 1000 nested copies pass and the next one is fatal.
    if (copy_depth > MAX_COPY_DEPTH) {
        Fatal_Error("Objects nested too deeply: more than %d levels.", MAX_COPY_DEPTH);
    }
    // The table copies the whole record, whose shared pointers may still lead to the original's
    // attachments. The lines below replace them, so that moving the copy leaves the original
    // alone.
    Object copy(object.methods->copy(object));
    copy->texture = own_copy(object.texture);
    copy->interior = own_copy(object.interior);
    copy->bounded_by = own_copy(object.bounded_by);
    // Keeps one list in both roles where the original had one. move_attachments compares the
    // pointers, and two equal lists would also cost a second copy.
    copy->clipped_by =
        object.clipped_by == object.bounded_by ? copy->bounded_by : own_copy(object.clipped_by);
    return copy;
}

void Object_Translate(Object_Header& object, const Vector& offset, const Transform_Pair& transform) {
    // Bounding and clipping objects go through the full operation, not just their method slot, so
    // that their own textures, bounds and clips follow as well.
    move_attachments(object, transform, [&](Object_Header& o) { Object_Translate(o, offset, transform); });
    object.methods->translate(object, offset, transform);
}

void Object_Rotate(Object_Header& object, const Vector& degrees, const Transform_Pair& transform) {
    move_attachments(object, transform, [&](Object_Header& o) { Object_Rotate(o, degrees, transform); });
    object.methods->rotate(object, degrees, transform);
}

void Object_Scale(Object_Header& object, const Vector& factors, const Transform_Pair& transform) {
    move_attachments(object, transform, [&](Object_Header& o) { Object_Scale(o, factors, transform); });
    object.methods->scale(object, factors, transform);
}

void Object_Transform(Object_Header& object, const Transform_Pair& transform) {
    move_attachments(object, transform, [&](Object_Header& o) { Object_Transform(o, transform); });
    object.methods->transform(object, transform);
}

void Append_Transform(Owned<Transform_Pair>& own, const Transform_Pair& then) {
    // The existing transform applies first and `then` after it; an owner without one simply starts
    // with a copy of `then`.
    if (own) *own = Combine_Transforms(*own, then);
    else own = Make_Owned<Transform_Pair>(then);
}

bool Inside_Object(const Vector& point, const Object_Header& object) {
    if (object.clipped_by) {
        for (const Object& clip : *object.clipped_by) {
            // Calls itself, so a clip that is clipped in turn only counts where its own clips
            // allow.
            if (!Inside_Object(point, *clip)) return false;
        }
    }
    return object.methods->inside(point, object);
}

bool Inside_Clip_List(const Vector& point, const Object_List& clips) {
    // Stops at the first clip that leaves the point out; an empty list lets every point through.
    return std::ranges::all_of(clips, [&](const Object& clip) {
        return Count_Test(Test_Stat::Clipping_Object_Tests, Inside_Object(point, *clip));
    });
}

BBox Solid_BBox(const Object_Header& object, const BBox& limits) {
    // The clips narrow the limits before the shape is asked. If nothing is left, the shape's
    // method is not called at all.
    const BBox within = Clip_List_BBox(object.clipped_by, limits);
    return Is_Empty(within) ? within : object.methods->solid_bbox(object, within);
}

BBox Clip_List_BBox(const Shared<Object_List>& clips, const BBox& limits) {
    BBox common = limits;
    if (!clips) return common;
    // The box found so far is the limit for the next clip, so it shrinks from clip to clip. An
    // inverted clip with the default method returns its limits unchanged and narrows nothing.
    for (const Object& clip : *clips) common = Solid_BBox(*clip, common);
    return common;
}

bool Test_Bounds(const Ray& ray, const Object_List& bounds) {
    const Pooled_Istack stack;
    return std::ranges::all_of(bounds, [&](const Object& bound) {
        // One stack serves all the bounds. Only whether a bound was hit matters, so the previous
        // bound's hits are dropped to keep them from piling up.
        stack->top = 0;
        return Count_Test(Test_Stat::Bounding_Object_Tests,
                          All_Intersections(*bound, ray, *stack) || Inside_Object(ray.origin, *bound));
    });
}

std::optional<Istack_Entry> Nearest_Hit(const Object_Header& object, const Ray& ray) {
    const Pooled_Istack stack;
    const Istack_Entry* nearest = Nearest_Hit(object, ray, *stack);
    // The entry is copied out, because `nearest` points into a stack that is held only until this
    // function returns.
    return nearest ? std::optional(*nearest) : std::nullopt;
}
