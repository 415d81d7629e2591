// Entering and leaving interiors, and finding those that the camera is in.
#include "render/ray_containers.h"

#include <optional>

#include "core/messages.h"
#include "render/scene_hierarchy.h"

namespace {

// Works out which interiors surround a ray, by a search at the camera and by updating the ray's
// list at each surface crossed. The search result stays in `containers`, so primary rays from one
// origin share it. Only objects whose boxes hold the origin are tested, plus those that a box
// lookup could miss. The cache holds positions in `scene_hierarchy` and pointers to interiors, so
// it must be reset whenever the hierarchy is rebuilt.
struct Camera_Containers {
    std::optional<Vector> origin;  // for which `interiors` holds
    Interior_List interiors;
    Array<std::uint32_t> unconfined;  // the objects whose inside the hierarchy's boxes do not hold
    Array<std::uint32_t> candidates;
};

Camera_Containers containers;

void list_unconfined_objects() {
    containers.unconfined = scene_hierarchy.unboxed;
    if (scene_hierarchy.tree.nodes.empty()) return;
    for (std::uint32_t item = 0; item < scene_hierarchy.objects.size(); ++item) {
        const Object_Header& object = *scene_hierarchy.objects[item];
        const BBox solid = Solid_BBox(object);
        if (Is_Empty(solid) || (Contains(object.bbox, solid.lower) && Contains(object.bbox, solid.upper))) {
            continue;
        }
        containers.unconfined.push_back(item);
    }
}

void Find_Camera_Containers(const Ray& ray) {
    Array<std::uint32_t>& candidates = containers.candidates;
    candidates = containers.unconfined;
    Visit_Boxes_At(scene_hierarchy.tree, ray.origin, [&](std::uint32_t item) { candidates.push_back(item); });
    // An object can come from both `unconfined` and the tree. Sorting brings its entries together
    // for unique(), and a leftover duplicate would keep a ray inside after it had left, as
    // Cross_Surface removes one entry per crossing.
    std::ranges::sort(candidates);
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    containers.interiors.clear();
    for (const std::uint32_t item : candidates) {
        const Object_Header& object = *scene_hierarchy.objects[item];
        if (!object.interior || !Inside_Object(ray.origin, object)) continue;
        if (containers.interiors.full()) Fatal_Error("Too many nested objects\n");
        containers.interiors.push_back(object.interior.get());
    }
    containers.origin = ray.origin;
}

}  // namespace

void Cross_Surface(Ray& ray, const Interior& interior, Interior_List& storage) {
    // The old list may lie in `storage`: no write below overtakes the read position, but clear()
    // must leave the entries in memory.
    storage.clear();
    bool left = false;
    for (const Interior* container : ray.interiors) {
        if (container == &interior && !left) left = true;
        else storage.push_back(container);
    }
    if (!left) {
        if (storage.full()) Fatal_Error("Too many nested refracting objects.");
        // The newest interior goes last, where refraction looks for the surrounding medium:
        // crossing C turns [A, B] into [A, B, C].
        storage.push_back(&interior);
    }
    ray.interiors = storage;
}

void Reset_Camera_Containers() { containers = {}; }

void Init_Camera_Containers(Ray& ray) {
    const bool first_ray = !containers.origin;
    if (first_ray) list_unconfined_objects();
    if (containers.origin != ray.origin) Find_Camera_Containers(ray);
    ray.interiors = containers.interiors;
    if (first_ray && !Is_In_Hollow_Space(ray)) {
        Warning_Message(
            0,
            "Camera is inside a non-hollow object.\nFog and participating media may not work as expected.\n");
    }
}
