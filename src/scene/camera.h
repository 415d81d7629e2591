// The camera: where the picture is taken from, and through which kind of lens.
#pragma once

#include "core/ownership.h"
#include "maths/transform.h"
#include "texture/normal.h"

enum class Camera_Kind {
    Perspective,
    Orthographic,
    Fisheye,
    Ultra_Wide_Angle,
    Omnimax,
    Panoramic,
    Cylinder_1,  // upright, seen from one point
    Cylinder_2,  // lying, seen from one point
    Cylinder_3,  // upright, seen from its axis
    Cylinder_4,  // lying, seen from its axis
};

struct Camera {
    static constexpr auto DESCRIPTION = "camera";

    Vector location;
    Vector direction = {0, 0, 1};  // from the eye to the centre of the image plane
    Vector up = {0, 1, 0};         // the height of the image plane
    Vector right = {1.33, 0, 0};   // its width
    Vector sky = {0, 1, 0};        // which way is up when the camera is aimed
    Vector look_at = {0, 0, 1};
    double focal_distance = -1;  // negative until it is set
    double aperture = 0;
    int blur_samples = 0;
    double confidence = 0.9;
    double variance = 1.0 / 128;
    Camera_Kind kind = Camera_Kind::Perspective;
    double angle = 90;      // degrees
    Owned<Tnormal> normal;  // bends the rays
};

inline bool Has_Focal_Blur(const Camera& camera) { return camera.aperture != 0 && camera.blur_samples > 0; }

// `sky` and `look_at` stay as they are.
inline void Transform_Camera(Camera& camera, const Transform_Pair& transform) {
    camera.location = Transform_Point(camera.location, transform);
    for (Vector* v : {&camera.direction, &camera.up, &camera.right}) *v = Transform_Direction(*v, transform);
}
