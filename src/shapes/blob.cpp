// The blob as an object: its construction, its methods and the blending of its components' textures.
#include "shapes/blob.h"

#include "core/messages.h"
#include "shapes/blob_field.h"
#include "shapes/placed_shape.h"
#include "texture/texture.h"

namespace {

// Ties the field of a blob to the object interface. Rays and points pass through the inverse of
// the blob's transform, the field is evaluated in the blob's own space, and normals go back out to
// the world. Create_Blob derives the boxes, the tree and the room for intervals from the finished
// components, so Transform_Blob_Component has to be called before it. Later moves change the
// placed shape and the component textures, but not the field data.
constexpr double MIN_DEPTH = 0.01;

// A field this much below the threshold still counts as inside.
constexpr double INSIDE_TOLERANCE = 1e-6;

constexpr int MAX_ELEMENTS = 1000000;

// How much rounding may distort a sphere that still counts as round.
constexpr double ROUNDNESS_TOLERANCE = 1e-14;

struct Blob : Placed_Shape {
    static constexpr auto DESCRIPTION = "blob";

    Shared<const Blob_Data> data;
    Array<Owned<Texture>> textures;  // by component, in world space; none at all without OBJ_PART_TEXTURES
};

template <typename Visitor>
void sample_field(const Blob& blob, const Vector& world_point, const Visitor& visit) {
    Sample_Blob_Field(*blob.data, blob.flags.has(OBJ_HIERARCHY),
                      Inverse_Transform_Point(world_point, blob.transform), visit);
}

bool All_Blob_Intersections(const Blob& blob, const Ray& ray, Istack& stack) {
    Hit_Search search = {blob, ray, stack, MIN_DEPTH};
    // The depths are found on the ray in the blob's space but go to a search that holds the world
    // ray, so a depth must mean the same on both.
    Intersect_Blob_Field(*blob.data, blob.flags.has(OBJ_HIERARCHY),
                         Inverse_Transform_Ray(ray, blob.transform), search);
    return Count_Test(Test_Stat::Blob_Tests, search.found);
}

bool counts_as_inside(double field, const Blob& blob) {
    // With a threshold of 0.5, a field of 0.4999995 is still inside, as the limit is 0.499999.
    // Inversion swaps the answer.
    return (field > blob.data->threshold - INSIDE_TOLERANCE) != Is_Inverted(blob);
}

bool Inside_Blob(const Vector& point, const Blob& blob) {
    double field = 0;
    sample_field(blob, point, [&](const Field_Sample& sample) { field += sample.field(); });
    return counts_as_inside(field, blob);
}

// Points towards the weaker field.
Vector Blob_Normal(const Blob& blob, const Istack_Entry& hit) {
    Vector sum;
    sample_field(blob, hit.hit_point, [&](const Field_Sample& sample) {
        const Blob_Component& component = sample.component;
        // The gradient of the field is -4 times this; the shared factor 4 is dropped, as it does
        // not turn the sum. With strength 2, radius squared 4 and offset (1, 0, 0), falloff is
        // 0.75 and the slope is 0.375 along x.
        const Vector slope = sample.offset * (component.strength * sample.falloff / component.radius_squared);
        sum += component.transform ? Transform_Normal(slope, *component.transform) : slope;
    });
    return World_Normal(sum, blob);
}

void Transform_Blob(Blob& blob, const Transform_Pair& transform) {
    Transform_Placed_Shape(blob, transform);
    for (const Owned<Texture>& texture : blob.textures) {
        if (texture) Transform_Textures(*texture, transform);
    }
}

// With a threshold of 0 or less, empty space is inside.
BBox blob_solid_bbox(const Blob& blob, const BBox& limits) {
    // An inverted blob with a positive threshold gets the limits too, since empty space is then
    // its inside.
    return counts_as_inside(0, blob) ? limits : Overlap(blob.bbox, limits);
}

constexpr Shape_Methods<Blob> BLOB_SLOTS = {
    .all_intersections = All_Blob_Intersections,
    .inside = Inside_Blob,
    .normal = Blob_Normal,
    .transform = Transform_Blob,
    .solid_bbox = blob_solid_bbox,
};

// The square of the transform's scale, if it turns spheres into spheres.
std::optional<double> even_scale_squared(const Transform_Pair& transform) {
    const Vector x = Transform_Direction({1, 0, 0}, transform);
    const Vector y = Transform_Direction({0, 1, 0}, transform);
    const Vector z = Transform_Direction({0, 0, 1}, transform);
    const double scale = Dot(x, x);
    // Spheres stay round if the images of the axes are equally long and at right angles. Scaling
    // evenly by 2 returns 4; scaling z alone by 2 leaves a distortion of 3 and returns nothing.
    for (const double distortion : {Dot(y, y) - scale, Dot(z, z) - scale, Dot(x, y), Dot(y, z), Dot(z, x)}) {
        if (std::abs(distortion) > ROUNDNESS_TOLERANCE * scale) return {};
    }
    return scale;
}

std::size_t count_elements(const Array<Blob_Component>& components) {
    if (components.empty()) Fatal_Error("Need at least one component in a blob.");
    std::size_t count = 0;
    for (const Blob_Component& component : components) count += Element_Count(component);
    if (count > MAX_ELEMENTS) Fatal_Error("There are more than %d components in a blob.\n", MAX_ELEMENTS);
    return count;
}

}  // namespace

const Object_Methods Blob_Methods = Adapt_Methods<BLOB_SLOTS>();

void Transform_Blob_Component(Blob_Component& component, const Transform_Pair& transform) {
    const std::optional<double> scale_squared = even_scale_squared(transform);
    // Once a component has a transform, its centre and radius belong to the space before it, so
    // even a round transform must then be appended.
    if (component.transform || !scale_squared) return Append_Transform(component.transform, transform);
    component.centre = Transform_Point(component.centre, transform);
    // A radius of 3 scaled by 2 goes from 9 to 36 here.
    component.radius_squared *= *scale_squared;
}

Object Create_Blob(double threshold, Array<Blob_Component> components, Array<Owned<Texture>> textures) {
    // A threshold of 0 would put all empty space on the surface.
    Blob_Data data = {std::abs(threshold) < EPSILON ? -EPSILON : threshold, std::move(components)};
    // A ray adds at most one interval per element, so this room is enough for any ray.
    data.intervals.reserve(count_elements(data.components));

    Array<BBox> boxes;
    BBox surface_box = EMPTY_BBOX;
    for (const Blob_Component& component : data.components) {
        // A degenerate component is kept, because its index must still match its box and its
        // texture.
        if (std::abs(component.strength) < EPSILON || component.radius_squared < EPSILON) {
            Warning_Message(0, "Degenerate Blob element\n");
        }
        boxes.push_back(Blob_Component_BBox(component));
        // Where empty space is inside, a component of negative strength hollows out a bubble, and the surface
        // is there.
        if (component.strength > 0 || data.threshold < INSIDE_TOLERANCE)
            surface_box = Enclose(surface_box, boxes.back());
    }
    data.tree = Build_BBox_Tree(boxes);

    Owned<Blob> blob =
        Create_Object<Blob>(Blob_Methods, {KIND_TAKES_STURM, KIND_TAKES_HIERARCHY}, {OBJ_HIERARCHY});
    blob->data = Make_Shared<Blob_Data>(std::move(data));
    // The box is empty if, say, every strength is negative and the threshold positive: the field
    // then never reaches the threshold.
    Set_Own_BBox(*blob, Is_Empty(surface_box) ? BBox{} : surface_box);
    if (std::any_of(textures.begin(), textures.end(),
                    [](const Owned<Texture>& texture) { return texture.get(); })) {
        // Collect_Blob_Textures looks into the array only when this flag is set, so the two must
        // be set together.
        blob->flags.set(OBJ_PART_TEXTURES);
        blob->textures = std::move(textures);
    }
    return blob;
}

void Check_Blob_Opacity(Object_Header& object) {
    const Array<Owned<Texture>>& textures = static_cast<const Blob&>(object).textures;
    const auto is_opaque = [](const auto& texture) { return !texture || Test_Opacity(*texture); };
    object.flags.set(OBJ_OPAQUE,
                     is_opaque(object.texture) && std::all_of(textures.begin(), textures.end(), is_opaque));
}

void Collect_Blob_Textures(const Object_Header& object, const Vector& point, Array<Weighted_Texture>& list) {
    const auto& blob = static_cast<const Blob&>(object);
    const std::size_t first = list.size();
    double total = 0;
    double untextured = 0;
    if (blob.flags.has(OBJ_PART_TEXTURES)) {
        sample_field(blob, point, [&](const Field_Sample& sample) {
            // Components of negative strength count by the size of their field. A field of 0.6
            // with a texture and one of -0.2 without end up with weights 0.75 and 0.25.
            const double weight = std::abs(sample.field());
            const Texture* texture = blob.textures[sample.index].get();
            total += weight;
            if (!texture) untextured += weight;
            else if (weight > 0) list.push_back({texture, weight});
        });
    }
    // No component here brought a texture, so the blob's own takes the full weight, and the
    // division below does not meet a total of 0.
    if (list.size() == first) total = untextured = 1;
    if (untextured > 0) list.push_back({blob.texture.get(), untextured});
    for (std::size_t i = first; i < list.size(); ++i) list[i].weight /= total;
}
