// Follows shadow rays from blocker to blocker, and samples area lights.
#include "render/shading/shadows.h"

#include <numeric>

#include "core/options.h"
#include "render/buffers/light_buffer.h"
#include "render/scene_hierarchy.h"
#include "render/shading/shadow_filter.h"
#include "scene/scene_frame.h"
#include "texture/noise.h"

namespace {

// A surface this close to the light is one that the light sits on, and casts no shadow.
constexpr double LIGHT_CLEARANCE = 1e-6;

// The atmosphere is not applied over a shorter last stretch to the light.
constexpr double MIN_ATMOSPHERE_DISTANCE = 1e-3;

// Part of an area light is sampled more finely when neighbouring corners differ by more than this.
constexpr double AREA_LIGHT_TOLERANCE = 0.1;

constexpr std::uint32_t NO_OBJECT = ~0U;

struct Light_State {
    // Neighbouring points tend to lie in the shadow of the same object, so it is tried first.
    std::uint32_t last_blocker = NO_OBJECT;
    Array<std::optional<Colour>> light_grid;  // the samples taken so far in one test of an area light
};

Array<Light_State> light_states;

// Looks at the surfaces between a point and a light.
struct Blocker_Search {
    const Ray& ray;
    double distance;
    Istack& stack;
    Istack_Entry nearest = {.depth = distance - LIGHT_CLEARANCE};  // of those that only filter the light

    bool is_stopped_by(std::uint32_t item) {
        const Object_Header& object = *scene_hierarchy.objects[item];
        stack.top = 0;
        if (object.flags.has(OBJ_NO_SHADOW) || !All_Intersections(object, ray, stack)) return false;
        for (const Istack_Entry& hit : stack.hits()) {
            if (!(hit.depth < distance - LIGHT_CLEARANCE) || hit.object->flags.has(OBJ_NO_SHADOW)) continue;
            if (hit.object->flags.has(OBJ_OPAQUE)) return true;
            if (hit.depth < nearest.depth) nearest = hit;
        }
        return false;
    }
};

// An opaque surface ends the search wherever on the way it lies, so the order of the walk cannot show.
[[gnu::flatten]] bool find_opaque_blocker(const Light_Source& light, Blocker_Search& search) {
    std::uint32_t& last_blocker = light_states[light.index].last_blocker;
    const std::uint32_t cached = last_blocker;
    if (cached != NO_OBJECT && search.is_stopped_by(cached)) {
        Count(Stat::Shadow_Cache_Hits);
        return true;
    }
    last_blocker = NO_OBJECT;
    const auto visit = [&](std::uint32_t item) {
        if (item == cached || !search.is_stopped_by(item)) return search.distance;
        last_blocker = item;
        return STOP_WALK;
    };
    for (const std::uint32_t item : scene_hierarchy.unboxed) {
        if (visit(item) == STOP_WALK) return true;
    }
    if (Has_Light_Buffer(light)) Walk_Light_Buffer(light, -search.ray.direction, search.distance, visit);
    else Walk_BBox_Tree(scene_hierarchy.tree, search.ray, search.distance, visit);
    return last_blocker != NO_OBJECT;
}

// Leaves the ray at the last surface that it passed.
Colour Shadow_Test_Objects(const Light_Source& light, Shadow_Ray& shadow, Colour colour) {
    const Pooled_Istack stack;
    while (true) {
        Count(Stat::Shadow_Ray_Tests);
        Blocker_Search search = {shadow.ray, shadow.distance, *stack};
        const bool stopped = find_opaque_blocker(light, search);
        const Istack_Entry& hit = search.nearest;
        if (!stopped && !hit.object) return colour;
        Count(Stat::Shadow_Rays_Succeeded);
        if (stopped) return BLACK;

        colour = Shadow_Filter_Object(hit, shadow, colour);
        // Far from the origin, rounding can swallow a step, and the ray would never arrive.
        if (colour == BLACK || hit.hit_point == shadow.ray.origin) return colour;
        shadow.distance -= hit.depth;
        shadow.ray.origin = hit.hit_point;
    }
}

struct Area_Test {
    const Light_Source& light;
    const Light_Path& path;
    Shadow_Ray& shadow;
};

// Both corners are grid points of the light.
struct Grid_Patch {
    int u_lo, v_lo, u_hi, v_hi;

    bool operator==(const Grid_Patch&) const = default;
};

void aim_at(const Area_Test& test, const Vector& target) {
    const Vector offset = target - test.path.ray.origin;
    test.shadow.distance = Length(offset);
    test.shadow.ray = {test.path.ray.origin, offset * (1 / test.shadow.distance), test.path.ray.interiors};
}

Colour sample_grid_point(const Area_Test& test, int u, int v) {
    const Light_Source& light = test.light;
    std::optional<Colour>& sample =
        light_states[light.index].light_grid[static_cast<std::size_t>(u) * light.area_size2 + v];
    if (sample) return *sample;

    const auto share_of_axis = [&](int index, int size) {
        const double position = light.jitter ? index + Noise_Rand_Unit() - 0.5 : index;
        return size > 1 ? position / (size - 1) - 0.5 : 0;
    };
    const double along1 = share_of_axis(u, light.area_size1);
    const double along2 = share_of_axis(v, light.area_size2);
    aim_at(test, light.centre + light.axis1 * along1 + light.axis2 * along2);
    return sample.emplace(Shadow_Test_Objects(light, test.shadow, test.path.colour));
}

bool corners_agree(const std::array<Colour, 4>& c) {
    return std::max({Colour_Distance(c[0], c[1]), Colour_Distance(c[1], c[3]), Colour_Distance(c[3], c[2]),
                     Colour_Distance(c[2], c[0])}) <= AREA_LIGHT_TOLERANCE;
}

Colour Area_Light_Shadow(const Area_Test& test, const Grid_Patch& patch, int level) {
    const auto [u_lo, v_lo, u_hi, v_hi] = patch;
    std::array<Colour, 4> parts = {sample_grid_point(test, u_lo, v_lo), sample_grid_point(test, u_hi, v_lo),
                                   sample_grid_point(test, u_lo, v_hi), sample_grid_point(test, u_hi, v_hi)};
    const bool divisible = u_hi - u_lo > 1 || v_hi - v_lo > 1;
    if (divisible && (level < test.light.adaptive_level || !corners_agree(parts))) {
        const int u_below = std::midpoint(u_lo, u_hi);
        const int u_above = std::midpoint(u_hi, u_lo);
        const int v_below = std::midpoint(v_lo, v_hi);
        const int v_above = std::midpoint(v_hi, v_lo);
        const Grid_Patch quarters[] = {{u_lo, v_lo, u_below, v_below},
                                       {u_above, v_lo, u_hi, v_below},
                                       {u_lo, v_above, u_below, v_hi},
                                       {u_above, v_above, u_hi, v_hi}};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (test.light.media_attenuation) aim_at(test, test.light.centre);
            // A patch one grid point thin names each of its halves twice. The second gives the same answer
            // from the samples already taken, and following it would double the work at every level.
            const Grid_Patch* earlier = std::find(quarters, quarters + i, quarters[i]);
            parts[i] = earlier != quarters + i ? parts[earlier - quarters]
                                               : Area_Light_Shadow(test, quarters[i], level + 1);
        }
    }
    return (parts[0] + parts[1] + parts[2] + parts[3]) * 0.25;
}

Colour sample_area_light(const Area_Test& test) {
    std::ranges::fill(light_states[test.light.index].light_grid, std::nullopt);
    return Area_Light_Shadow(test, {0, 0, test.light.area_size1 - 1, test.light.area_size2 - 1}, 0);
}

}  // namespace

void Init_Shadows() {
    light_states = Make_Array<Light_State>(scene.light_list.size(), "temporary light list");
    for (const Light_Source* light : scene.light_list) {
        const std::size_t samples = static_cast<std::size_t>(light->area_size1) * light->area_size2;
        light_states[light->index].light_grid = Make_Array<std::optional<Colour>>(samples, "area light");
    }
}

void Free_Shadows() { light_states = Array<Light_State>(); }

Colour Shadow_Test(const Light_Source& light, const Light_Path& path) {
    Shadow_Ray shadow = {path.ray, path.distance};
    Colour colour = light.area_light && Is_On(Quality::Area_Lights)
                        ? sample_area_light({light, path, shadow})
                        : Shadow_Test_Objects(light, shadow, path.colour);
    if (light.media_attenuation && light.media_interaction && shadow.distance > MIN_ATMOSPHERE_DISTANCE) {
        Shadow_Ray_Atmosphere(shadow.ray, shadow.distance, colour);
    }
    return colour;
}
