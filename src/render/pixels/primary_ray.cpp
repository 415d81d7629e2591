// The ten projections. Each starts from a position (u, v) in the image: (0, 0) is its centre, u runs to the
// right and v upwards, and the edges are at -0.5 and 0.5.
#include "render/pixels/primary_ray.h"

#include "core/options.h"
#include "render/pixels/focal_blur.h"
#include "render/ray_containers.h"
#include "scene/scene_frame.h"

namespace {

// Stands in for the tangent of a right angle.
constexpr double STEEPEST_SLOPE = 2e10;

// The frame of the round pictures, in which the lengths of the camera's vectors only give the aspect ratio.
struct Round_Frame {
    Vector right;
    Vector up;
    Vector direction;
    double aspect_ratio = 1;
};

Round_Frame round_frame;

struct Projection {
    Vector origin;
    Vector direction;      // of any length; of none where the camera has no picture
    UV_Vector lens_point;  // where the camera's normal pattern is looked up
};

double omnimax_angle(double r) { return r * (1.411269 + r * r * (-0.09439 + r * r * 0.25674)); }

// The distance from the centre of the picture gives the angle from the axis.
Projection project_round(const Camera& camera, double u, double v) {
    const double across = 2 * u * round_frame.aspect_ratio;
    const double upwards = 2 * v;
    const double radius = std::sqrt(Square(across) + Square(upwards));
    if (radius > 1) return {};
    const double elevation = radius == 0 ? 0 : std::asin(upwards / radius);
    const double phi = across >= 0 ? elevation : PI - elevation;
    const bool omnimax = camera.kind == Camera_Kind::Omnimax;
    const double theta = omnimax ? omnimax_angle(radius) : radius * Radians(camera.angle) / 2;

    const Vector local = {std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta)};
    if (omnimax && local.y < -local.z) return {};  // the dome ends 45 degrees below the axis
    return {camera.location,
            local.x * round_frame.right + local.y * round_frame.up + local.z * round_frame.direction,
            {phi, theta}};
}

Projection project_ultra_wide(const Camera& camera, double u, double v) {
    const double p = u * camera.angle / 180;
    const double q = v * camera.angle / 180;
    return {
        camera.location,
        std::sin(p) * camera.right + std::sin(q) * camera.up + std::cos(p) * std::cos(q) * camera.direction,
        {p, q}};
}

Projection project_panoramic(const Camera& camera, double u, double v) {
    const double phi = PI * (0.5 - u);
    const double theta = PI * v;
    const bool at_pole = std::abs(std::abs(theta) - PI / 2) < EPSILON;
    const double slope = at_pole ? std::copysign(STEEPEST_SLOPE, theta) : std::tan(theta);
    return {camera.location,
            std::cos(phi) * camera.right + slope * camera.up + std::sin(phi) * camera.direction,
            {phi, theta}};
}

// The picture is bent around one of its two axes and stays straight along it.
Projection project_cylinder(const Camera& camera, double u, double v) {
    const bool upright = camera.kind == Camera_Kind::Cylinder_1 || camera.kind == Camera_Kind::Cylinder_3;
    const bool from_point = camera.kind == Camera_Kind::Cylinder_1 || camera.kind == Camera_Kind::Cylinder_2;
    const double turn = (upright ? u : v) * Radians(camera.angle);
    const Vector along = upright ? v * camera.up : u * camera.right;
    const Vector outwards =
        std::sin(turn) * (upright ? camera.right : camera.up) + std::cos(turn) * camera.direction;
    const UV_Vector lens_point = upright ? UV_Vector{turn, v} : UV_Vector{u, turn};
    if (from_point) return {camera.location, outwards + along, lens_point};
    return {camera.location + along, outwards, lens_point};
}

Projection project(const Camera& camera, double u, double v) {
    switch (camera.kind) {
        case Camera_Kind::Perspective:
            return {camera.location, camera.direction + u * camera.right + v * camera.up, {u, v}};
        case Camera_Kind::Orthographic:
            return {camera.location + u * camera.right + v * camera.up, camera.direction, {u, v}};
        case Camera_Kind::Fisheye:
        case Camera_Kind::Omnimax: return project_round(camera, u, v);
        case Camera_Kind::Ultra_Wide_Angle: return project_ultra_wide(camera, u, v);
        case Camera_Kind::Panoramic: return project_panoramic(camera, u, v);
        default: return project_cylinder(camera, u, v);
    }
}

}  // namespace

void Init_Primary_Rays() {
    const Camera& camera = scene.camera;
    round_frame = {Normalise(camera.right), Normalise(camera.up), Normalise(camera.direction),
                   Length(camera.right) / Length(camera.up)};
    Reset_Camera_Containers();
}

std::optional<Ray> create_ray(double x, double y, int sample) {
    const Camera& camera = scene.camera;
    const auto [origin, direction, lens_point] =
        project(camera, x / options.width - 0.5, (options.height - 1 - y) / options.height - 0.5);
    Ray ray = {origin, direction};
    if (Has_Focal_Blur(camera) && camera.kind == Camera_Kind::Perspective) Focal_Blur_Ray(ray, sample);

    const double length = Length(ray.direction);
    if (!std::isnormal(length)) return {};
    ray.direction *= 1 / length;
    if (camera.normal) {
        ray.direction = Normal_Perturb(ray.direction, *camera.normal, {lens_point.u, lens_point.v, 0});
    }
    Init_Camera_Containers(ray);
    return ray;
}
