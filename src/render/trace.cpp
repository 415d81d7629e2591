// Finds what a ray hits, has it shaded, and lets the atmosphere act on the way.
#include "render/trace.h"

#include "core/messages.h"
#include "core/options.h"
#include "core/stack_depth.h"
#include "render/atmosphere.h"
#include "render/buffers/vista_buffer.h"
#include "render/ray_containers.h"
#include "render/scene_hierarchy.h"
#include "render/shading/shading.h"
#include "scene/scene_frame.h"

namespace {

// `walk(limit, visit)` offers the boxed objects that the ray may hit. The result has no object after a miss.
template <typename Walk>
[[gnu::flatten]] Istack_Entry find_nearest_hit(const Ray& ray, Walk walk) {
    const Pooled_Istack scratch;
    Istack_Entry best = {.depth = NO_DEPTH_LIMIT};
    std::uint32_t best_item = 0;
    const auto try_object = [&](std::uint32_t item) {
        const Istack_Entry* hit = Nearest_Hit(*scene_hierarchy.objects[item], ray, *scratch);
        // A tie goes by the scene's list, so that the order of the walk does not show.
        if (hit && (hit->depth < best.depth || (hit->depth == best.depth && item < best_item))) {
            best = *hit;
            best_item = item;
        }
        return best.depth;
    };
    for (const std::uint32_t item : scene_hierarchy.unboxed) try_object(item);
    walk(best.depth, try_object);
    return best;
}

template <typename Walk>
Trace_Result trace_with(const Ray& ray, double weight, Walk walk) {
    Count(Stat::Number_Of_Rays);
    const bool too_faint = weight < scene.adc_bailout;
    if (too_faint) Count(Stat::Rays_Saved);
    if (too_faint || Trace_Level > scene.max_trace_level) return {TRANSPARENT_BLACK, NOT_TRACED};
    Highest_Trace_Level = std::max(Highest_Trace_Level, Trace_Level);

    const Istack_Entry hit = find_nearest_hit(ray, walk);
    Trace_Result result = hit.object ? Trace_Result{Shade_Hit(hit, ray, weight), hit.depth}
                                     : Trace_Result{Infinite_Atmosphere(ray), MAX_DEPTH};
    if (Has_Finite_Atmosphere() && Is_On(Quality::Media) && Is_In_Hollow_Space(ray)) {
        Finite_Atmosphere(ray, result.depth, result.colour, Ray_Kind::Viewing);
    }
    return result;
}

}  // namespace

Trace_Result Trace(const Ray& ray, double weight) {
    if (Stack_Is_Half_Used()) {
        Fatal_Error("No room to follow a ray through %d bounces. Lower max_trace_level.\n", Trace_Level);
    }
    return trace_with(ray, weight, [&](double limit, const auto& visit) {
        Walk_BBox_Tree(scene_hierarchy.tree, ray, limit, visit);
    });
}

Colour Trace_Primary_Ray(const Ray& ray, double x, double y) {
    Trace_Level = 1;
    const double vista_x = 2 * x / options.width - 1;
    const double vista_y = 1 - 2 * (y + 1) / options.height;
    // Antialiasing also samples a little beyond the edges of the picture.
    if (!Is_On(Option::Vista_Buffer) || std::abs(vista_x) > 1 || std::abs(vista_y) > 1) {
        return Trace(ray, 1).colour;
    }

    const auto walk = [&](double limit, const auto& visit) {
        Walk_Project_Tree(vista_tree, vista_x, vista_y, limit, Test_Stat::Vista_Buffer_Tests, visit);
    };
    return trace_with(ray, 1, walk).colour;
}
