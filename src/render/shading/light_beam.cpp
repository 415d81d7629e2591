// Intersects rays with the cones of spotlights and the tubes of cylinder lights.
#include "render/shading/light_beam.h"

namespace {

// A beam that a ray leaves sooner than this does not light it.
constexpr double MIN_LIT_DEPTH = 0.001;

constexpr Stretch WHOLE_RAY = {0, MAX_DEPTH};

// A ray as a light sees it. Heights are measured from the light along its axis.
struct Beam_Ray {
    Vector offset;  // of the origin
    Vector direction;
    double height;  // of the origin
    double climb;   // per unit of depth

    double height_at(double depth) const { return height + climb * depth; }
    // Where the ray crosses the plane through the light across its axis.
    double depth_at_light() const { return -height / climb; }
    bool stays_behind_light() const { return climb <= 0 && height < 0; }

    // The part in front of the light, for a ray that does not stay behind it.
    Stretch in_front_of_light() const {
        if (climb == 0) return WHOLE_RAY;
        return climb > 0 ? Stretch{depth_at_light(), MAX_DEPTH} : Stretch{0, depth_at_light()};
    }
};

Beam_Ray relative_to(const Light_Source& light, const Ray& ray) {
    const Vector offset = ray.origin - light.centre;
    return {offset, ray.direction, Dot(offset, light.direction), Dot(ray.direction, light.direction)};
}

// a t^2 + 2 b t + c, which is negative inside the beam and its mirror image behind the light.
struct Beam_Equation {
    double a;
    double b;
    double c;

    double discriminant() const { return Square(b) - a * c; }

    Stretch roots() const {
        const double root = std::sqrt(discriminant());
        const double first = (-b - root) / a;
        const double second = (-b + root) / a;
        return {std::min(first, second), std::max(first, second)};
    }
};

// For the surface on which distance^2 = flare * height^2 + radius^2, the distance being from the light.
Beam_Equation beam_equation(const Beam_Ray& ray, double flare, double radius) {
    return {1 - flare * Square(ray.climb), Dot(ray.offset, ray.direction) - flare * ray.climb * ray.height,
            Length_Squared(ray.offset) - flare * Square(ray.height) - Square(radius)};
}

std::optional<Stretch> Intersect_Spotlight_Cone(const Beam_Ray& ray, double cosine) {
    if (ray.stays_behind_light()) return {};
    if (cosine < EPSILON) return ray.in_front_of_light();  // a right angle or more lights all before it
    const Beam_Equation cone = beam_equation(ray, 1 / Square(cosine), 0);
    if (cone.a == 0) return WHOLE_RAY;
    if (cone.discriminant() < -EPSILON) return {};

    const double distance = Length(ray.offset);
    const bool starts_inside = distance > EPSILON && ray.height >= cosine * distance;
    const auto with_one_crossing = [&](double depth) -> Stretch {
        if (!starts_inside) return {depth, MAX_DEPTH};
        return {0, depth > 0 ? depth : MAX_DEPTH};
    };
    if (cone.discriminant() <= EPSILON) return with_one_crossing(-cone.b / cone.a);

    const Stretch roots = cone.roots();
    const bool start_in_front = ray.height_at(roots.start) > 0;
    const bool end_in_front = ray.height_at(roots.end) > 0;
    if (start_in_front && end_in_front) return roots;
    if (!start_in_front && !end_in_front) return {};
    return with_one_crossing(start_in_front ? roots.start : roots.end);
}

std::optional<Stretch> Intersect_Cylinder_Light(const Beam_Ray& ray, double radius) {
    if (ray.stays_behind_light()) return {};
    const Beam_Equation tube = beam_equation(ray, 1, radius);
    if (tube.discriminant() <= EPSILON) {
        // From inside, only a ray along the axis never meets the wall.
        return tube.c < 0 ? std::optional(WHOLE_RAY) : std::nullopt;
    }
    const Stretch roots = tube.roots();
    const bool start_in_front = ray.height_at(roots.start) > 0;
    if (ray.height_at(roots.end) > 0) return Stretch{start_in_front ? roots.start : 0, roots.end};
    if (start_in_front) return Stretch{roots.start, ray.depth_at_light()};
    return {};
}

}  // namespace

std::optional<Stretch> Lit_Stretch(const Light_Source& light, const Ray& ray, double depth) {
    if (!light.media_interaction || light.light_type == LIGHT_SHADOWLESS) return {};
    if (light.light_type == LIGHT_POINT) return Stretch{0, depth};

    const auto intersect =
        light.light_type == LIGHT_SPOT ? Intersect_Spotlight_Cone : Intersect_Cylinder_Light;
    const std::optional<Stretch> beam = intersect(relative_to(light, ray), light.falloff);
    if (!beam || !(beam->start < depth && beam->end > MIN_LIT_DEPTH)) return {};
    return Stretch{std::max(beam->start, 0.0), std::min(beam->end, depth)};
}
