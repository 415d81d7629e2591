// What each kind of warp does to a point.
#include "texture/warp.h"

#include "texture/pattern.h"

namespace {

// Warped points are kept within this distance along each axis.
constexpr double MAX_COORDINATE = 1e17;

Vector apply_warp(const Vector& point, const Transform_Warp& warp) {
    return Times_Affine(point, warp.inverse);
}

Vector apply_warp(const Vector& point, const Turbulence_Warp& warp) {
    return point + DTurbulence(point, warp) * warp.turbulence;
}

Vector apply_warp(Vector point, const Repeat_Warp& warp) {
    // Rounding down keeps negative points in order: with a width of 2, a coordinate of -0.5 is in
    // slice -1 and becomes 1.5.
    const double slice = static_cast<float>(std::floor(point[warp.axis] / warp.width));
    point[warp.axis] -= slice * warp.width;
    // Compared with 0 because an odd negative slice leaves a remainder of -1.
    if (To_Int(slice) % 2 != 0) {
        point = point * warp.flip;
        // Mirroring leaves the coordinate below the slice, so it is moved back: with a width of 2,
        // 0.5 becomes -0.5 and then 1.5.
        if (warp.flip[warp.axis] < 0) point[warp.axis] += warp.width;
    }
    return point + slice * warp.offset;
}

// The centre of the hole in the point's block.
Vector nearest_hole(const Vector& point, const Black_Hole_Warp& warp) {
    if (!warp.repeats) return warp.centre;
    const auto block = [&](Axis axis) {
        // An axis with no usable repeat stays in block 0, which also avoids a division by 0.
        return warp.repeat[axis] >= MIN_BLACK_HOLE_REPEAT ? Floor_To_Int(point[axis] / warp.repeat[axis]) : 0;
    };
    const int x = block(X);
    const int y = block(Y);
    const int z = block(Z);
    const Vector corner = {warp.repeat.x * x, warp.repeat.y * y, warp.repeat.z * z};
    return warp.centre + warp.jitter * Cell_Jitter(x, y, z) + corner;
}

Vector apply_warp(const Vector& point, const Black_Hole_Warp& warp) {
    const Vector from_centre = point - nearest_hole(point, warp);
    const double distance = Length(from_centre);
    // Written as a negation so that a distance that is not a number also returns here. A radius of
    // 0 does too, before the division by it.
    if (!(distance < warp.radius) || warp.type != 0) return point;
    const double depth = (warp.radius - distance) / warp.radius;
    // With radius 2, distance 1, strength 1 and falloff 2, the depth is 0.5 and the pull 0.25. The
    // limit of 1 stops an inverse hole from carrying the point past the centre.
    const double pull = std::min(std::pow(depth, warp.falloff) * warp.strength, 1.0);
    return point + from_centre * (warp.inverse ? -pull : pull);
}

// These patterns are stirred by their own formula alone.
bool ignores_classic_turbulence(Pattern_Type type) {
    return type == Pattern_Type::Marble || type == Pattern_Type::Wood;
}

}  // namespace

Turbulence_Warp& Get_Turbulence_Warp(Warp_List& warps) {
    if (!Find_Classic_Turbulence(warps)) warps.insert(warps.begin(), Classic_Turbulence());
    return std::get<Classic_Turbulence>(warps.front());
}

void Transform_TPat(Pattern_Header& pattern, const Transform_Pair& transform) {
    Warp_List& warps = pattern.warps;
    if (auto* last = warps.empty() ? nullptr : std::get_if<Transform_Warp>(&warps.back())) {
        // The newest transform must act on the point first, as a warp added at the back would, so
        // its inverse goes on the left.
        last->inverse = Matrix_Multiply(transform.inverse, last->inverse);
    } else warps.emplace_back(Transform_Warp{transform.inverse});
}

Vector Warp_Point(const Vector& point, const Pattern_Header& pattern) {
    const Warp_List& warps = pattern.warps;
    const std::size_t skipped =
        ignores_classic_turbulence(pattern.type) && Find_Classic_Turbulence(warps) ? 1 : 0;
    Vector warped = point;
    // The test comes before the decrement takes effect, so the unsigned index stops properly on an
    // empty list.
    for (std::size_t i = warps.size(); i-- > skipped;) {
        warped = std::visit([&](const auto& warp) { return apply_warp(warped, warp); }, warps[i]);
    }
    return Min(Max(warped, Uniform_Vector(-MAX_COORDINATE)), Uniform_Vector(MAX_COORDINATE));
}
