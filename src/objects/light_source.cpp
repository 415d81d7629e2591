// The beam and the fading of a light, and the methods by which its looks_like object stands in for it.
#include "objects/light_source.h"

#include "objects/shape_methods.h"

namespace {

// Rises smoothly from 0 at `low` to 1 at `high`.
double smooth_step(double low, double high, double x) {
    // Equal bounds are settled by these two tests and never reach the division: with `low` and
    // `high` both 0.35 the edge is a hard step.
    if (x < low) return 0;
    if (x >= high) return 1;
    const double t = (x - low) / (high - low);
    return t * t * (3 - 2 * t);
}

// The brightness at `closeness` to the beam's axis, where the edge is dark at `low` and full at `high`.
double beam_profile(const Light_Source& light, double closeness, double low, double high) {
    const double edge = light.radius > 0 ? smooth_step(low, high, closeness) : 1;
    return edge == 0 ? 0 : edge * std::pow(closeness, light.tightness);
}

double spotlight_share(const Light_Source& light, const Ray& ray) {
    // The ray runs towards the light and the beam away from it, hence the minus: 1 on the axis, 0
    // at right angles, negative behind the light.
    const double cosine = -Dot(ray.direction, light.direction);
    return cosine > 0 ? beam_profile(light, cosine, light.falloff, light.radius) : 0;
}

double cylinder_share(const Light_Source& light, const Ray& ray) {
    const Vector offset = ray.origin - light.centre;
    const double along = Dot(offset, light.direction);
    const double from_axis = Length(offset - along * light.direction);
    // A distance from the axis is at least 0, so a falloff of 0 or less also ends here and cannot
    // become a divisor below.
    if (along <= 0 || from_axis >= light.falloff) return 0;
    // Closeness is 1 on the axis and 0 at the falloff. With falloff 2, radius 1 and a point 0.5
    // from the axis, 0.75 lies halfway between 0.5 and 1, so the edge is 0.5.
    return beam_profile(light, 1 - from_axis / light.falloff, 1 - light.radius / light.falloff, 1);
}

bool All_Light_Source_Intersections(const Light_Source& light, const Ray& ray, Istack& stack) {
    return !light.children.empty() && All_Intersections(*light.children.front(), ray, stack);
}

bool Inside_Light_Source(const Vector& point, const Light_Source& light) {
    return !light.children.empty() && Inside_Object(point, *light.children.front());
}

// The direction stays valid, because both of its ends move by the same offset.
void Translate_Light_Source(Light_Source& light, const Vector& offset, const Transform_Pair& transform) {
    light.centre += offset;
    light.point_at += offset;
    for (const Object& looks_like : light.children) Object_Translate(*looks_like, offset, transform);
}

void Transform_Light_Source(Light_Source& light, const Transform_Pair& transform) {
    light.centre = Transform_Point(light.centre, transform);
    light.point_at = Transform_Point(light.point_at, transform);
    light.axis1 = Transform_Direction(light.axis1, transform);
    light.axis2 = Transform_Direction(light.axis2, transform);
    // Must follow the moves of both points, from which it works out the direction afresh at length
    // 1, whatever the scaling.
    Aim_Light_Source(light);
    for (const Object& looks_like : light.children) Object_Transform(*looks_like, transform);
}

void Invert_Light_Source(Light_Source& light) {
    for (const Object& looks_like : light.children) Object_Invert(*looks_like);
}

// Rotation and scaling keep their default slots, which pass the matrix on to
// Transform_Light_Source.
constexpr Shape_Methods<Light_Source> LIGHT_SOURCE_SLOTS = {
    .all_intersections = All_Light_Source_Intersections,
    .inside = Inside_Light_Source,
    .translate = Translate_Light_Source,
    .transform = Transform_Light_Source,
    .invert = Invert_Light_Source,
};
constexpr Object_Methods Light_Source_Methods = Adapt_Methods<LIGHT_SOURCE_SLOTS>();

}  // namespace

Owned<Light_Source> New_Light_Source() {
    return Create_Object<Light_Source>(Light_Source_Methods, {KIND_PATCH, KIND_COMPOUND, KIND_LIGHT_SOURCE},
                                       {OBJ_NO_SHADOW});
}

void Aim_Light_Source(Light_Source& light) {
    light.direction = light.point_at - light.centre;
    // With point_at on the centre there is no direction to normalise, and dividing would blow up a
    // length near 0.
    if (const double length = Length(light.direction); length > EPSILON) light.direction /= length;
}

double Light_Attenuation(const Light_Source& light, const Ray& ray, double distance) {
    double share = 1;
    if (light.light_type == LIGHT_SPOT) share = spotlight_share(light, ray);
    else if (light.light_type == LIGHT_CYLINDER) share = cylinder_share(light, ray);

    if (share > 0 && light.fade_power > 0 && std::abs(light.fade_distance) > EPSILON) {
        // The factor is 1 at fade_distance and nears 2 close to the light. With power 2, twice the
        // fade distance gives 2 / (1 + 4) = 0.4.
        share *= 2 / (1 + std::pow(distance / light.fade_distance, light.fade_power));
    }
    return share;
}
