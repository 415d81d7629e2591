// Each item acts on the camera as it is at that moment, so their order matters.
#include "language/camera_statement.h"

#include <tuple>

#include "language/expressions.h"
#include "language/parser.h"
#include "language/textures/layer_statements.h"
#include "language/transform_items.h"

namespace {

// Before the render starts every sample gets its place on the lens, of 16 bytes, found through a grid of
// about a byte per sample; the thresholds for stopping early add 8 bytes per sample taken. This many need 400
// MiB.
constexpr int MAX_BLUR_SAMPLES = 1 << 24;

constexpr Camera_Kind CYLINDER_KINDS[] = {Camera_Kind::Cylinder_1, Camera_Kind::Cylinder_2,
                                          Camera_Kind::Cylinder_3, Camera_Kind::Cylinder_4};

bool is_finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Finite vectors whose squared length does not fit in a double, as from a far location to a near point.
bool square_overflows(const Vector& v) { return is_finite(v) && !std::isfinite(Length_Squared(v)); }

// The power of two that brings the largest component to between 1 and 2. Scaling by it is exact.
int scale_exponent(const Vector& v) { return std::ilogb(Max_Component(Abs(v))); }

// Length and Normalise, also where the squared length overflows; elsewhere they give the same bits.
double wide_length(const Vector& v) {
    if (!square_overflows(v)) return Length(v);
    const int exponent = scale_exponent(v);
    return std::ldexp(Length(v * std::ldexp(1.0, -exponent)), exponent);
}

Vector wide_unit(const Vector& v) {
    return Normalise(square_overflows(v) ? v * std::ldexp(1.0, -scale_exponent(v)) : v);
}

void require_direction(const Camera& camera) {
    if (camera.direction == Vector()) Fatal_Error("Degenerate camera: its direction has no length.");
}

// The view keeps the size that the perspective one had at the look_at point.
void make_orthographic(Camera& camera) {
    camera.kind = Camera_Kind::Orthographic;
    const double to_target = wide_length(camera.look_at - camera.location);
    const double to_plane = wide_length(camera.direction);
    if (to_target <= EPSILON || to_plane <= EPSILON) return;
    camera.up *= to_target / to_plane;
    camera.right *= to_target / to_plane;
}

void parse_cylinder(Camera& camera) {
    const int number = Parse_Int();
    if (number >= 1 && number <= std::ssize(CYLINDER_KINDS)) camera.kind = CYLINDER_KINDS[number - 1];
}

bool accept_kind(Camera& camera) {
    if (Accept(Token::Perspective)) camera.kind = Camera_Kind::Perspective;
    else if (Accept(Token::Orthographic)) make_orthographic(camera);
    else if (Accept(Token::Fisheye)) camera.kind = Camera_Kind::Fisheye;
    else if (Accept(Token::Ultra_Wide_Angle)) camera.kind = Camera_Kind::Ultra_Wide_Angle;
    else if (Accept(Token::Omnimax)) camera.kind = Camera_Kind::Omnimax;
    else if (Accept(Token::Panoramic)) camera.kind = Camera_Kind::Panoramic;
    else if (Accept(Token::Cylinder)) parse_cylinder(camera);
    else return false;
    return true;
}

void parse_angle(Camera& camera, double& direction_length) {
    camera.angle = Parse_Float();
    if (camera.angle < 0) Fatal_Error("Negative viewing angle.");
    if (camera.kind != Camera_Kind::Perspective) return;
    if (camera.angle >= 180) Fatal_Error("Viewing angle has to be smaller than 180 degrees.");
    require_direction(camera);
    const double half_width = 0.5 * wide_length(camera.right);
    direction_length = half_width / std::tan(Radians(camera.angle) / 2);
    if (std::isfinite(half_width) && !std::isfinite(direction_length)) {
        Fatal_Error("Degenerate camera: at a viewing angle this close to 0 the direction would be endless.");
    }
    camera.direction = wide_unit(camera.direction) * direction_length;
}

// Turns the three vectors, keeping their lengths and their handedness.
void parse_look_at(Camera& camera, double& direction_length) {
    camera.look_at = Parse_Vector();
    const Vector to_target = camera.look_at - camera.location;
    if (Length_Squared(to_target) < EPSILON) {
        Fatal_Error("Camera location and look_at point must be different.\n");
    }

    // Between finite points on opposite sides far out the offset can overflow, and half of it cannot.
    const Vector forward =
        wide_unit(is_finite(to_target) ? to_target : camera.look_at * 0.5 - camera.location * 0.5);
    const Vector level = Cross(camera.sky, forward);
    const Vector sideways = wide_unit(Max_Component(Abs(level)) < EPSILON ? camera.right : level);
    const bool left_handed = Dot(Cross(camera.up, camera.direction), camera.right) > 0;
    direction_length = wide_length(camera.direction);
    camera.direction = forward * direction_length;
    const double width = wide_length(camera.right);
    camera.right = sideways * (left_handed ? width : -width);
    camera.up = Cross(forward, sideways) * wide_length(camera.up);
}

void parse_normal(Camera& camera) {
    Parse_Normal_Block(camera.normal);
    Post_Tnormal(*camera.normal);
}

// `direction_length` is what the block's last angle or look_at made it.
bool accept_view_item(Camera& camera, double& direction_length) {
    if (Accept(Token::Location)) camera.location = Parse_Vector();
    else if (Accept(Token::Direction)) camera.direction = Parse_Vector();
    else if (Accept(Token::Up)) camera.up = Parse_Vector();
    else if (Accept(Token::Right)) camera.right = Parse_Vector();
    else if (Accept(Token::Sky)) camera.sky = Parse_Vector();
    else if (Accept(Token::Look_At)) parse_look_at(camera, direction_length);
    else if (Accept(Token::Angle)) parse_angle(camera, direction_length);
    else if (Accept(Token::Normal)) parse_normal(camera);
    else if (const auto item = Accept_Transform_Item()) Transform_Camera(camera, item->transform);
    else return false;
    return true;
}

void parse_blur_samples(Camera& camera) {
    camera.blur_samples = Parse_Int();
    if (camera.blur_samples <= 0) Fatal_Error("Illegal number of focal blur samples.\n");
    if (camera.blur_samples > MAX_BLUR_SAMPLES) {
        Fatal_Error("Illegal number of focal blur samples: at most %d fit in memory.\n", MAX_BLUR_SAMPLES);
    }
}

void parse_confidence(Camera& camera) {
    const double confidence = Parse_Float();
    if (confidence > 0 && confidence < 1) camera.confidence = confidence;
    else Parse_Warning(0, "Illegal confidence value. Default is used.");
}

void parse_variance(Camera& camera) {
    const double variance = Parse_Float();
    if (variance >= 0 && variance <= 1) camera.variance = variance;
    else Parse_Warning(0, "Illegal variance value. Default is used.");
}

void parse_focal_point(Camera& camera) {
    camera.focal_distance = wide_length(Parse_Vector() - camera.location);
}

bool accept_blur_item(Camera& camera) {
    if (Accept(Token::Aperture)) camera.aperture = Parse_Float();
    else if (Accept(Token::Blur_Samples)) parse_blur_samples(camera);
    else if (Accept(Token::Focal_Point)) parse_focal_point(camera);
    else if (Accept(Token::Confidence)) parse_confidence(camera);
    else if (Accept(Token::Variance)) parse_variance(camera);
    else return false;
    return true;
}

// A ray's direction is made of the direction, up and right vectors, with none of them taken more than once,
// and then scaled to unit length.
double longest_ray(const Camera& camera) {
    return wide_length(camera.direction) + wide_length(camera.up) + wide_length(camera.right);
}

// Rays start at the location.
void check_vectors(const Camera& camera) {
    const auto& [location, direction, up, right] =
        std::tie(camera.location, camera.direction, camera.up, camera.right);
    if (!is_finite(location)) Fatal_Error("Degenerate camera: its location is not finite.");
    const std::pair<const char*, const Vector*> ray_vectors[] = {
        {"direction", &direction}, {"up vector", &up}, {"right vector", &right}};
    for (const auto& [name, v] : ray_vectors) {
        if (!is_finite(*v)) Fatal_Error("Degenerate camera: its %s is not finite.", name);
        if (square_overflows(*v)) {
            Fatal_Error("Degenerate camera: its %s is too long for the square of its length to be a number.",
                        name);
        }
    }
    require_direction(camera);
    if (!std::isfinite(Square(longest_ray(camera)))) {
        Fatal_Error(
            "Degenerate camera: its direction, up and right vectors together are too long for the square "
            "of a ray's length to be a number.");
    }
    if (Max_Component(Abs({Dot(right, up), Dot(right, direction), Dot(direction, up)})) > EPSILON) {
        Parse_Warning(0, "Camera vectors are not perpendicular. Making look_at the last statement may help.");
    }
}

// Focal blur stretches a ray to the focal plane and moves its start across the lens.
void check_lens(const Camera& camera) {
    if (!Has_Focal_Blur(camera) || camera.kind != Camera_Kind::Perspective) return;
    if (!std::isfinite(camera.aperture)) Fatal_Error("Degenerate camera: its aperture is not finite.");
    const double stretch = camera.focal_distance / wide_length(camera.direction);
    if (!std::isfinite(Square(stretch * longest_ray(camera) + std::abs(camera.aperture)))) {
        Fatal_Error(
            "Degenerate camera: its focal distance or aperture is too large for the square of a ray's "
            "length to be a number.");
    }
}

}  // namespace

void Parse_Camera(Camera& camera) {
    Open_Brace();
    if (const auto* declared = Accept_Identifier<Camera>(Token::Camera_Identifier)) camera = *declared;
    double direction_length = 1;
    while (accept_kind(camera) || accept_view_item(camera, direction_length) || accept_blur_item(camera)) {
    }
    Close_Brace();

    if (camera.focal_distance < 0) camera.focal_distance = direction_length;
    if (camera.focal_distance == 0) camera.focal_distance = 1;
    check_vectors(camera);
    check_lens(camera);
}
