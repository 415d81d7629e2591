// Completes objects for rendering and puts them on the scene's lists.
#include "language/objects/scene_linking.h"

#include <algorithm>

#include "language/parser.h"
#include "objects/basic/mesh.h"
#include "objects/basic/poly.h"
#include "objects/csg.h"
#include "scene/scene_frame.h"
#include "shapes/blob.h"
#include "texture/interior.h"

namespace {

// Fills in what parsed objects still lack and puts them on the scene's lists. Post_Process_Object
// goes from parent to children: an object first inherits texture, interior and shadow flag, then
// settles its own, and only then do its children inherit from it, so settings pass down through
// several levels. Link_To_Scene drops needless bounds and either puts the children of a union on
// the list one by one or adds the object whole. Finish_Scene_Lists then fixes the order of both
// lists and numbers the lights.
void inherit(Object_Header& object, const Object_Header& parent) {
    if (!object.texture) object.texture = parent.texture;
    if (!object.interior) object.interior = parent.interior;
    if (parent.flags.has(OBJ_NO_SHADOW)) object.flags.set(OBJ_NO_SHADOW);
}

// Children that share their parent's interior all write to it, and the last one prevails.
void complete_interior(Object_Header& object) {
    if (!object.interior) object.interior = Make_Shared<Interior>();
    Interior& interior = *object.interior;
    interior.hollow = object.flags.has(OBJ_HOLLOW);
    if (object.texture && Is_Plain(*object.texture)) {
        const Finish& finish = object.texture->finish;
        // A negative ior or caustics in the finish leaves the interior's value alone; refraction
        // is copied in every case.
        if (finish.ior >= 0) interior.ior = finish.ior;
        if (finish.caustics >= 0) interior.caustics = finish.caustics;
        interior.refraction = finish.refraction;
    }
    // Zero stands for an index that nobody has set. Checked last, since the finish above may have
    // supplied one.
    if (interior.ior == 0) interior.ior = static_cast<float>(ATMOSPHERE_IOR);
}

void post_process_children(const Object_Header& object) {
    if (!object.type_bits.has(KIND_COMPOUND)) return;
    // The cast relies on KIND_COMPOUND being set on nothing but a Compound.
    for (const Object& child : static_cast<const Compound&>(object).children) {
        Post_Process_Object(*child, &object);
    }
}

// Blobs and meshes have checks of their own. Any other object is opaque only if it has a texture
// and that texture passes the test.
void settle_opacity(Object_Header& object) {
    if (object.methods == &Blob_Methods) Check_Blob_Opacity(object);
    else if (object.methods == &Mesh_Methods) Test_Mesh_Opacity(object);
    else object.flags.set(OBJ_OPAQUE, object.texture && Test_Opacity(*object.texture));
}

// The scene's hierarchy does better with the children of a union than with the whole.
bool should_split(const CSG& csg) {
    // A clip applies to the union as a whole and would be lost in a split.
    if (csg.methods != &CSG_Union_Methods || csg.clipped_by || !Is_On(Option::Bounding)) return false;
    if (!csg.bounded_by) return true;
    // An infinite child, such as a plane, would have an infinite box on the list; the bound around
    // the union is what limits it.
    if (std::ranges::any_of(csg.children, [](const Object& child) { return Is_Infinite(child->bbox); })) {
        return false;
    }
    Parse_Warning(
        0, Is_On(Option::Split_Unions) ? "Bounded CSG union split." : "CSG union unnecessarily bounded.");
    return Is_On(Option::Split_Unions);
}

}  // namespace

void Post_Process_Object(Object_Header& object, const Object_Header* parent) {
    if (object.type_bits.has(KIND_LIGHT_GROUP)) return post_process_children(object);

    // Comes before inherit, so that it handles only an interior of the object's own and not one
    // taken from the parent.
    if (object.interior) Post_Process_Media(object.interior->media);
    if (parent) inherit(object, *parent);
    const bool is_light = object.type_bits.has(KIND_LIGHT_SOURCE);
    // Reached only when neither the object nor its parent gave a texture. An object marked as
    // textured is left without one.
    if (!object.texture && !object.type_bits.has(KIND_TEXTURED) && !is_light) {
        object.texture = Make_Shared<Texture>(Default_Texture());
    }
    if (object.texture) Post_Textures(*object.texture);
    if (is_light) scene.light_list.push_back(&static_cast<Light_Source&>(object));
    else complete_interior(object);

    // Has to follow the steps above, because the children inherit the texture and interior settled
    // there.
    post_process_children(object);
    object.flags.set(OBJ_INFINITE, Is_Infinite(object.bbox));
    settle_opacity(object);
}

bool Keeps_Bounds(const Object_Header& object) {
    // A light counts as a compound because of its looks_like shape, but is not treated as a
    // composite here.
    const bool composite = object.type_bits.has(KIND_COMPOUND) && !object.type_bits.has(KIND_LIGHT_SOURCE);
    return !Is_On(Option::Remove_Bounds) || composite || object.methods == &Poly_Methods;
}

void Link_To_Scene(Object object) {
    if (object->bounded_by && !Keeps_Bounds(*object)) {
        object->bounded_by = nullptr;
        Parse_Warning(0, "Unnecessary bounding object removed.");
    }
    if (CSG* csg = As_CSG(*object); csg && should_split(*csg)) {
        // Each child is linked as an object in its own right, so a union inside a union can be
        // split in turn. The outer union itself never reaches the list.
        for (Object& child : csg->children) {
            child->type_bits.clear(KIND_CSG_CHILD);
            Link_To_Scene(std::move(child));
        }
        return;
    }
    Build_CSG_Trees(*object);
    scene.object_list.push_back(std::move(object));
}

void Finish_Scene_Lists() {
    // Objects and lights were appended as they came, so this puts the newest first. It must run
    // once only, as a second call would turn the lists round again.
    std::ranges::reverse(scene.object_list);
    std::ranges::reverse(scene.light_list);
    // Numbered after the reversal, so that the index matches the place in the list: lights A, B, C
    // end as C, B, A with C at 0.
    for (std::size_t i = 0; i < scene.light_list.size(); ++i) scene.light_list[i]->index = i;
}
