// Sorts the frame's objects into those that go into the box tree and those that stay outside.
#include "render/scene_hierarchy.h"

#include <algorithm>

#include "core/messages.h"
#include "core/options.h"
#include "scene/scene_frame.h"

namespace {

// Gathers the frame's visible objects and gives each either a box in the tree or a place in
// `unboxed`. A light counts only through its first child and drops out without one. Positions in
// `objects` serve as item numbers everywhere, so the list must be complete before boxes are
// assigned. Building appends to the shared lists, so they must be empty beforehand.
const Object_Header* visible_part(const Object_Header& object) {
    if (!object.type_bits.has(KIND_LIGHT_SOURCE)) return &object;
    const Object_List& looks_like = static_cast<const Light_Source&>(object).children;
    return looks_like.empty() ? nullptr : looks_like.front().get();
}

bool is_infinite(const Object_Header* object) { return object->flags.has(OBJ_INFINITE); }

}  // namespace

void Build_Bounding_Slabs() {
    auto& [objects, unboxed, tree] = scene_hierarchy;
    objects.reserve(scene.object_list.size());
    for (const Object& object : scene.object_list) {
        if (const Object_Header* visible = visible_part(*object)) objects.push_back(visible);
    }
    const long total = std::ssize(objects);
    const long infinite = std::ranges::count_if(objects, is_infinite);
    Render_Message("\nScene contains %ld frame level objects; %ld infinite.\n", total, infinite);
    // Has to come before the loop below, which reads the flag: under the threshold every object
    // becomes unboxed.
    if (total < options.bounding_threshold) options.flags.clear(Option::Bounding);

    Array<BBox> boxes = Make_Array<BBox>(objects.size(), "bounding boxes");
    for (std::uint32_t item = 0; item < objects.size(); ++item) {
        const bool boxed = Is_On(Option::Bounding) && !is_infinite(objects[item]);
        boxes[item] = boxed ? objects[item]->bbox : EMPTY_BBOX;
        if (!boxed) unboxed.push_back(item);
    }
    tree = Build_BBox_Tree(boxes);
}
