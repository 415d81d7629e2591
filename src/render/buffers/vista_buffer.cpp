// Builds the vista buffer from the camera, and shows it.
#include "render/buffers/vista_buffer.h"

#include "core/messages.h"
#include "core/options.h"
#include "platform/display.h"
#include "render/scene_hierarchy.h"
#include "scene/scene_frame.h"

namespace {

// The buffer needs each place in the picture to stand for one known line. Focal blur breaks that
// by moving the ray's origin over the lens.
bool rays_cross_a_flat_screen(const Camera& camera) {
    const bool flat = camera.kind == Camera_Kind::Perspective || camera.kind == Camera_Kind::Orthographic;
    return flat && !camera.normal && !Has_Focal_Blur(camera);
}

// Normalising first makes the product the cosine of the angle, so the tolerance does not depend on
// the lengths of the camera's vectors.
bool perpendicular(const Vector& a, const Vector& b) {
    return !(std::abs(Dot(Normalise(a), Normalise(b))) > EPSILON);
}

Viewpoint Init_Vista_Camera(const Camera& camera) {
    const Vector& forwards = camera.direction;
    if (!perpendicular(camera.right, camera.up) || !perpendicular(camera.right, forwards) ||
        !perpendicular(camera.up, forwards)) {
        Fatal_Error("Cannot use non-perpendicular camera vectors with vista buffer.\n");
    }
    // Dividing by the squared length makes a vector's product with its own axis 1. With `right` 4
    // long and `direction` 2 long, a point 2 ahead and 2 to the right gets z = 1 and x = 2 * 8 /
    // 16 = 1, the picture's edge.
    const auto per_length = [](const Vector& v) { return v / Length_Squared(v); };
    const bool parallel = camera.kind == Camera_Kind::Orthographic;
    return {camera.location, 2 * per_length(camera.right), 2 * per_length(camera.up),
            parallel ? Normalise(forwards) : per_length(forwards), parallel};
}

void Draw_Vista_Rectangle(const Project_Rect& rect, bool compound) {
    // On a grey palette both kinds of box come out white; otherwise compound objects are blue and
    // the rest red.
    const std::uint8_t other = options.palette == GREY_PALETTE ? 255 : 0;
    const Display_Colour colour =
        compound ? Display_Colour{other, other, 255} : Display_Colour{255, other, other};
    const int margin = Is_On(Option::Antialias) ? 2 : 1;
    const auto pixel = [](double position, int size, int shift) {
        // At a width of 320, position 0.5 gives 160 + 80 = 240 before the margin. The clamp keeps
        // a box at the edge, margin included, on the display.
        return std::clamp(size / 2 + To_Int(position * size / 2) + shift, 0, size - 1);
    };
    // Rows count downwards while y points up, so the upper edge y2 is negated to give the first
    // row.
    XDisplay_Plot_Box(pixel(rect.x1, options.width, -margin), pixel(-rect.y2, options.height, -margin),
                      pixel(rect.x2, options.width, margin), pixel(-rect.y1, options.height, margin), colour);
}

}  // namespace

void Create_Vista_Buffer() {
    if (!Is_On(Option::Bounding) || !rays_cross_a_flat_screen(scene.camera)) {
        options.flags.clear(Option::Vista_Buffer);
    }
    // Tested after the flag may have been cleared, so a camera that does not suit the buffer never
    // reaches the check for perpendicular vectors.
    if (!Is_On(Option::Vista_Buffer)) return;
    Status_Message("\nCreating vista buffer.");
    vista_tree = Build_Project_Tree(Init_Vista_Camera(scene.camera), Project_Objects::All);
}

// Projects each object afresh instead of reading vista_tree, so the boxes show single objects and
// not the tree's nodes.
void Draw_Vista_Buffer() {
    if (!Is_On(Option::Vista_Buffer) || !Is_On(Option::Draw_Vistas)) return;
    const Viewpoint view = Init_Vista_Camera(scene.camera);
    for (const Object_Header* object : scene_hierarchy.objects) {
        const bool compound = object->type_bits.has(KIND_COMPOUND);
        // Infinite objects are outlined as the whole view without being projected.
        if (object->flags.has(OBJ_INFINITE)) Draw_Vista_Rectangle(WHOLE_VIEW, compound);
        else if (const auto footprint = Project_Object(*object, view)) {
            Draw_Vista_Rectangle(footprint->rect, compound);
        }
    }
}
