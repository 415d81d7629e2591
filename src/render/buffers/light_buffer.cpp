// Builds the six faces of each light's buffer.
#include "render/buffers/light_buffer.h"

#include "core/messages.h"
#include "core/options.h"
#include "scene/scene_frame.h"

namespace {

// The image's x and y run along the two axes that follow `axis`.
Project_Tree Assemble_Light_Tree(const Light_Source& light, Axis axis, double side) {
    Viewpoint view = {.origin = light.centre};
    view.x_axis[(axis + 1) % 3] = 1;
    view.y_axis[(axis + 2) % 3] = 1;
    view.z_axis[axis] = side;
    return Build_Project_Tree(view, Project_Objects::Shadow_Casters);
}

}  // namespace

void Prepare_Light_Buffers() {
    if (!Is_On(Quality::Shadows) || !Is_On(Option::Bounding)) options.flags.clear(Option::Light_Buffer);
    if (!Is_On(Option::Light_Buffer)) return;
    Status_Message("\nCreating light buffers");
    light_buffers.resize(scene.light_list.size());
    for (const Light_Source* light : scene.light_list) {
        if (!Has_Light_Buffer(*light)) continue;
        Status_Message(".");
        for (const Axis axis : AXES) {
            light_buffers[light->index][2 * axis] = Assemble_Light_Tree(*light, axis, 1);
            light_buffers[light->index][2 * axis + 1] = Assemble_Light_Tree(*light, axis, -1);
        }
    }
}
