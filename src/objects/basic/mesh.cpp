// A ray is taken into the mesh's own space once, and there meets the triangles whose boxes it enters.
#include "objects/basic/mesh.h"

#include <algorithm>

#include "core/messages.h"
#include "objects/basic/mesh_data.h"
#include "objects/shape_methods.h"
#include "texture/texture.h"

namespace {

// Hits nearer than this, in the mesh's own space, are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-6;

struct Mesh : Object_Header {
    static constexpr auto DESCRIPTION = "mesh";

    // Geometry in the mesh's own space. Transforming the mesh leaves it untouched and changes
    // `transform`, the bounding box and the textures instead.
    Shared<Mesh_Data> data;
    // Indexed by the `texture` number of a triangle.
    Array<Texture> triangle_textures;
    Owned<Transform_Pair> transform;
};

// Valid only for hits on this mesh, whose kind_int1 is the triangle number stored by hit_detail.
const Mesh_Triangle& hit_triangle(const Mesh& mesh, const Istack_Entry& hit) {
    return mesh.data->triangles[hit.detail.kind_int1];
}

// Calls `meet(hit, number)` for the triangles that the ray crosses before `limit`, which `meet` may lower.
template <typename Meet>
void for_triangles_along(const Ray& ray, const Mesh_Data& data, const double& limit, const Meet& meet) {
    // Returns `limit` after `meet` has run, so the tree walk learns at once of a limit that `meet`
    // has lowered. This works because `limit` is a reference to the caller's variable.
    const auto visit = [&](std::uint32_t number) {
        const auto hit = Intersect_Triangle(ray, Look_Up(data.vertices, data.triangles[number].vertices));
        // A hit exactly at the limit still counts, so that push_nearest_hit gets to choose between
        // triangles at equal depth.
        if (hit && hit->depth >= MIN_DEPTH && hit->depth <= limit) meet(*hit, static_cast<int>(number));
        return limit;
    };
    // Without a tree, every triangle is tried in turn.
    if (!data.tree.nodes.empty()) return Walk_BBox_Tree(data.tree, ray, limit, visit);
    for (std::uint32_t number = 0; number < data.triangles.size(); ++number) visit(number);
}

// Keeps the weights of the second and third corners, from which Mesh_Normal later interpolates.
Hit_Detail hit_detail(const Triangle_Hit& hit, int number) {
    return {.kind_int1 = number, .kind_real1 = hit.weight2, .kind_real2 = hit.weight3};
}

// Among triangles at the same depth the last one wins, in whichever order the tree offers them.
bool push_nearest_hit(const Mesh& mesh, const Ray& ray, const Local_Ray& local, Istack& stack) {
    Triangle_Hit nearest = {MAX_DEPTH};
    int nearest_number = -1;
    // Passing nearest.depth as the limit shortens the search with each hit accepted.
    for_triangles_along(local.ray, *mesh.data, nearest.depth, [&](const Triangle_Hit& hit, int number) {
        // If triangles 4 and 9 lie at the same depth, 9 wins either way: met second it replaces 4,
        // met first it makes 4 return here.
        if (hit.depth == nearest.depth && number < nearest_number) return;
        // Has to come before the hit is accepted; otherwise a clipped triangle would lower the
        // limit and hide a visible one behind it.
        if (!Survives_Clipping(Point_At(ray, hit.depth / local.stretch), mesh)) return;
        nearest = hit;
        nearest_number = number;
    });
    if (nearest_number < 0) return false;
    // Converts a depth in the mesh's own space into one along the world ray: a local depth of 6
    // with a stretch of 2 is 3.
    const double depth = nearest.depth / local.stretch;
    Istack_Push(stack, {depth, Point_At(ray, depth), &mesh, hit_detail(nearest, nearest_number)});
    return true;
}

// In the order of the triangles, so that the tree has no say in which of two equal depths wins.
bool push_every_hit(const Mesh& mesh, const Ray& ray, const Local_Ray& local, Istack& stack) {
    // Marks where this mesh's hits begin, so that the sort below leaves alone those already on the
    // stack.
    const std::size_t first = stack.top;
    bool found = false;
    for_triangles_along(local.ray, *mesh.data, MAX_DEPTH, [&](const Triangle_Hit& hit, int number) {
        found |= Push_Hit(stack, mesh, ray, hit.depth / local.stretch, hit_detail(hit, number));
    });
    std::ranges::sort(std::span(stack.entries).first(stack.top).subspan(first), {},
                      [](const Istack_Entry& hit) { return hit.detail.kind_int1; });
    return found;
}

bool All_Mesh_Intersections(const Mesh& mesh, const Ray& ray, Istack& stack) {
    // An untransformed mesh shares world space, hence the stretch of 1.
    const Local_Ray local = mesh.transform ? Make_Local_Ray(ray, *mesh.transform) : Local_Ray{ray, 1};
    // A CSG child has to report all its crossings, while otherwise the nearest is enough.
    const auto push = mesh.type_bits.has(KIND_CSG_CHILD) ? push_every_hit : push_nearest_hit;
    return Count_Test(Test_Stat::Mesh_Tests, push(mesh, ray, local, stack));
}

Vector Mesh_Normal(const Mesh& mesh, const Istack_Entry& hit) {
    const Vector_Triple normals = Look_Up(mesh.data->normals, hit_triangle(mesh, hit).normals);
    const Vector normal = Interpolate_Corners(normals, hit.detail.kind_real1, hit.detail.kind_real2);
    // Interpolated normals may cancel out, and Safe_Normalise still returns a usable vector then.
    return Safe_Normalise(mesh.transform ? Transform_Normal(normal, *mesh.transform) : normal);
}

// The box is made afresh from the geometry's own box and the whole accumulated transform, so it
// does not grow looser with each step. The textures have already had the earlier transforms and
// take only the new one.
void Transform_Mesh(Mesh& mesh, const Transform_Pair& transform) {
    Append_Transform(mesh.transform, transform);
    mesh.bbox = Recompute_Object_BBox(mesh.data->bbox, *mesh.transform);
    for (Texture& texture : mesh.triangle_textures) Transform_Textures(texture, transform);
}

constexpr Shape_Methods<Mesh> MESH_SLOTS = {
    .all_intersections = All_Mesh_Intersections,
    .normal = Mesh_Normal,
    .transform = Transform_Mesh,
    .invert = Shape_Methods<Mesh>::nothing_to_invert,
};

// Moves the arrays out of the draft, so whatever else is needed from its triangles must be read
// beforehand.
Shared<Mesh_Data> take_geometry(Mesh_Draft& draft) {
    Shared<Mesh_Data> data = Make_Shared<Mesh_Data>();
    data->vertices = std::move(draft.vertices.points);
    data->normals = std::move(draft.normals.points);
    data->triangles = std::move(draft.triangles);
    // Vertices that no triangle uses widen the box too.
    for (const Mesh_Point& vertex : data->vertices) data->bbox = Enclose(data->bbox, Widen(vertex));
    return data;
}

}  // namespace

const Object_Methods Mesh_Methods = Adapt_Methods<MESH_SLOTS>();

Object Create_Mesh(Mesh_Draft draft) {
    if (draft.triangles.empty()) Fatal_Error("No triangles in triangle mesh.\n");
    Owned<Mesh> mesh = Create_Object<Mesh>(Mesh_Methods, {KIND_PATCH, KIND_TAKES_HIERARCHY}, {OBJ_HIERARCHY});
    for (const Shared<const Texture>& texture : draft.textures) mesh->triangle_textures.push_back(*texture);
    mesh->flags.set(OBJ_PART_TEXTURES, !draft.textures.empty());
    // Set only if each triangle names a texture of its own; a single NO_TEXTURE leaves the mesh
    // dependent on the object's texture. This must precede take_geometry, as an emptied list would
    // pass the test.
    mesh->type_bits.set(KIND_TEXTURED,
                        std::ranges::none_of(draft.triangles, [](const Mesh_Triangle& triangle) {
                            return triangle.texture == Mesh_Triangle::NO_TEXTURE;
                        }));
    mesh->data = take_geometry(draft);
    mesh->bbox = Overlap(mesh->data->bbox, UNBOUNDED_BBOX);
    return mesh;
}

// The object must be a mesh, because the result of Shape_If is dereferenced unchecked. The tree is
// built in the mesh's own space, so later transforms do not make it stale. With OBJ_HIERARCHY
// cleared no tree is built.
void Mesh_Build_Box_Tree(Object_Header& object) {
    if (!object.flags.has(OBJ_HIERARCHY)) return;
    Mesh_Data& data = *Shape_If<Mesh>(object, Mesh_Methods)->data;
    data.tree = Build_BBox_Tree(data.triangles.size(), [&](std::size_t number) {
        return Triangle_BBox(Look_Up(data.vertices, data.triangles[number].vertices));
    });
}

// The pointer refers to a texture held by the mesh, and is null when the triangle names none and
// the mesh has none either.
const Texture* Mesh_Hit_Texture(const Istack_Entry& hit) {
    const Mesh& mesh = *Shape_If<Mesh>(*hit.object, Mesh_Methods);
    const int index = hit_triangle(mesh, hit).texture;
    return index == Mesh_Triangle::NO_TEXTURE ? mesh.texture.get() : &mesh.triangle_textures[index];
}

void Test_Mesh_Opacity(Object_Header& object) {
    // A mesh without a texture of its own starts out as opaque, leaving the triangle textures to
    // decide.
    bool opaque = !object.texture || Test_Opacity(*object.texture);
    // There is no early exit once `opaque` is false, since Post_Textures still has to reach the
    // remaining textures.
    for (Texture& texture : Shape_If<Mesh>(object, Mesh_Methods)->triangle_textures) {
        Post_Textures(texture);
        opaque &= Test_Opacity(texture);
    }
    object.flags.set(OBJ_OPAQUE, opaque);
}
