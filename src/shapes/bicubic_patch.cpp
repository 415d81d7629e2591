// The patch is halved until all its pieces are flat or small enough, and each piece is two triangles between
// its corners. Triangles are tested as seen along the ray, where neighbours agree exactly on their common
// edge.
#include "shapes/bicubic_patch.h"

#include "maths/bernstein.h"
#include "objects/bbox_tree.h"
#include "objects/shape_methods.h"
#include "shapes/hit_search.h"

namespace {

// For a patch of size 1 or more; it shrinks with a smaller one.
constexpr double MIN_DEPTH = 1e-5;

// After this many halvings the triangles are within a millionth of the patch's size from its surface.
constexpr int MAX_STEPS = 10;

// A patch with more pieces than this is subdivided for each ray, which draws the same.
constexpr std::size_t MAX_STORED_PIECES = 1 << 14;

// Where an edge has shrunk to a point there is no normal; this far inside the patch there is one.
constexpr double NORMAL_MARGIN = 1e-6;

// A rectangle of parameters, each side of which is a power of 1/2.
struct Patch_Cell {
    UV_Vector start;
    int u_level = 0;
    int v_level = 0;

    UV_Vector size() const { return {1.0 / (1 << u_level), 1.0 / (1 << v_level)}; }
};

struct Patch_Piece {
    static constexpr auto DESCRIPTION = "bezier vertices";

    Vector corners[2][2];  // by u, then by v
    Patch_Cell cell;
};

struct Patch_Tree {
    static constexpr auto DESCRIPTION = "bezier node";

    Array<Patch_Piece> pieces;
    BBox_Tree boxes;
};

struct Bicubic_Patch : Object_Header {
    static constexpr auto DESCRIPTION = "bicubic patch";

    Control_Net points;  // in world space
    Patch_Settings settings;
    Patch_Settings division;        // the halvings that every piece gets, as the flattest-needing one asks
    Shared<const Patch_Tree> tree;  // none when the pieces are found for each ray
};

// Subdivision

BBox net_bbox(const Control_Net& net) {
    BBox box = {net[0][0], net[0][0]};
    for (const auto& row : net) {
        for (const Vector& point : row) box = Enclose(box, point);
    }
    return box;
}

// Turns the control points of a curve into those of its first half, and gives those of the second.
std::array<Vector, 4> split_curve(Vector& a, Vector& b, Vector& c, Vector& d) {
    const Vector end = d;
    const Vector middle = (b + c) / 2;
    const Vector last = (c + d) / 2;
    const Vector second = (middle + last) / 2;
    b = (a + b) / 2;
    c = (b + middle) / 2;
    d = (c + second) / 2;
    return {d, second, last, end};
}

// Both leave the first half in `net` and return the second.
Control_Net Split_Patch_U(Control_Net& net) {
    Control_Net second;
    for (int j = 0; j < 4; ++j) {
        const std::array<Vector, 4> column = split_curve(net[0][j], net[1][j], net[2][j], net[3][j]);
        for (int i = 0; i < 4; ++i) second[i][j] = column[i];
    }
    return second;
}

Control_Net Split_Patch_V(Control_Net& net) {
    Control_Net second;
    for (int i = 0; i < 4; ++i) second[i] = split_curve(net[i][0], net[i][1], net[i][2], net[i][3]);
    return second;
}

// Measured from the plane through three corners; a piece whose corners span none is not flat.
bool is_flat(const Control_Net& net, double flatness) {
    if (!(flatness > 0)) return false;
    const Vector& corner = net[0][0];
    const Vector along_u = net[3][0] - corner;
    const Vector diagonal = net[3][3] - corner;
    Vector along_v = net[0][3] - corner;
    if (Length(along_v) < EPSILON * Length(diagonal)) along_v = diagonal;
    const Vector normal = Cross(along_u, along_v);
    const double area = Length(normal);
    if (!(area > EPSILON * Length_Squared(along_u - along_v))) return false;

    for (const auto& row : net) {
        for (const Vector& point : row) {
            if (std::abs(Dot(point - corner, normal)) >= flatness * area) return false;
        }
    }
    return true;
}

// Calls `visit(piece)` for the final pieces, leaving out every part for whose net `matters` is false.
template <typename Filter, typename Visitor>
void subdivide(Control_Net& net, Patch_Cell cell, const Patch_Settings& settings, const Filter& matters,
               const Visitor& visit) {
    if (!matters(net)) return;
    // A step halves in u and then in v.
    const bool more_u = cell.u_level < settings.u_steps;
    const bool more_v = cell.v_level < settings.v_steps;
    const bool within_step = more_v && cell.v_level < cell.u_level;
    if (!more_u && !more_v) {
        return visit(Patch_Piece{{{net[0][0], net[0][3]}, {net[3][0], net[3][3]}}, cell});
    }

    const bool in_u = more_u && !within_step;
    Control_Net second = in_u ? Split_Patch_U(net) : Split_Patch_V(net);
    ++(in_u ? cell.u_level : cell.v_level);
    subdivide(net, cell, settings, matters, visit);
    cell.start = cell.start + (in_u ? UV_Vector{cell.size().u, 0} : UV_Vector{0, cell.size().v});
    subdivide(second, cell, settings, matters, visit);
}

// True when every piece is flat after the given number of halvings in each direction.
bool flat_after(Control_Net& net, int u_halvings, int v_halvings, double flatness) {
    if (u_halvings == 0 && v_halvings == 0) return is_flat(net, flatness);
    const bool in_u = u_halvings > 0;
    Control_Net second = in_u ? Split_Patch_U(net) : Split_Patch_V(net);
    const int u_left = u_halvings - in_u;
    const int v_left = v_halvings - !in_u;
    return flat_after(net, u_left, v_left, flatness) && flat_after(second, u_left, v_left, flatness);
}

// A piece that stops at a larger size than its neighbour would leave a gap along the points that the
// neighbour adds to their common edge, so every piece is halved as often as the least flat one needs.
Patch_Settings Uniform_Division(const Control_Net& net, const Patch_Settings& settings) {
    Patch_Settings division = settings;
    division.flatness = 0;
    if (!(settings.flatness > 0)) return division;
    for (int steps = 0; steps < std::max(settings.u_steps, settings.v_steps); ++steps) {
        Control_Net piece = net;
        if (flat_after(piece, std::min(steps, settings.u_steps), std::min(steps, settings.v_steps),
                       settings.flatness)) {
            division.u_steps = std::min(steps, settings.u_steps);
            division.v_steps = std::min(steps, settings.v_steps);
            break;
        }
    }
    return division;
}

Shared<const Patch_Tree> Build_Patch_Tree(Control_Net net, const Patch_Settings& settings) {
    Patch_Tree tree;
    Array<BBox> boxes;
    const auto has_room = [&](const Control_Net&) { return boxes.size() <= MAX_STORED_PIECES; };
    subdivide(net, {}, settings, has_room, [&](const Patch_Piece& piece) {
        const auto& [first, last] = piece.corners;
        tree.pieces.push_back(piece);
        boxes.push_back(
            Enclose(Enclose({Min(first[0], first[1]), Max(first[0], first[1])}, last[0]), last[1]));
    });
    if (!has_room(net)) return nullptr;
    tree.boxes = Build_BBox_Tree(boxes);
    return Make_Shared<Patch_Tree>(std::move(tree));
}

void Prepare_Bicubic_Patch(Bicubic_Patch& patch) {
    patch.bbox = net_bbox(patch.points);
    patch.division = Uniform_Division(patch.points, patch.settings);
    if (patch.settings.stored) patch.tree = Build_Patch_Tree(patch.points, patch.division);
}

// Intersection

// An undistorted space in which the ray is the z axis.
struct Ray_Space {
    Vector origin;
    Vector axes[3];

    explicit Ray_Space(const Ray& ray) : origin(ray.origin) {
        const Vector& d = ray.direction;
        axes[X] = Normalise(std::abs(d.x) > std::abs(d.y) ? Vector{-d.z, 0, d.x} : Vector{0, d.z, -d.y});
        axes[Y] = Cross(d, axes[X]);
        axes[Z] = d;
    }

    Vector operator()(const Vector& point) const {
        const Vector p = point - origin;
        return {Dot(p, axes[X]), Dot(p, axes[Y]), Dot(p, axes[Z])};
    }
};

// The piece is in ray space. A hit notes its parameters and the levels of its cell.
void Intersect_Patch_Piece(const Patch_Piece& piece, Hit_Search& search) {
    const auto turn = [](const Vector& a, const Vector& b) { return a.x * b.y - a.y * b.x; };
    const Vector& first = piece.corners[0][0];
    const Vector& last = piece.corners[1][1];
    for (const int side : {0, 1}) {
        const Vector& corner = piece.corners[side][1 - side];
        Vector weights = {turn(corner, last), turn(last, first), turn(first, corner)};
        if (Max_Component(weights) > 0 && Max_Component(-weights) > 0) continue;
        weights /= weights.x + weights.y + weights.z;

        const Patch_Cell& cell = piece.cell;
        search.offer(Dot(weights, {first.z, corner.z, last.z}),
                     {.kind_int1 = cell.u_level,
                      .kind_int2 = cell.v_level,
                      .kind_real1 = cell.start.u + cell.size().u * (weights.z + side * weights.y),
                      .kind_real2 = cell.start.v + cell.size().v * (weights.z + (1 - side) * weights.y)});
    }
}

void Subdivide_Patch_Per_Ray(const Bicubic_Patch& patch, const Ray_Space& to_ray_space, Hit_Search& search) {
    Control_Net net = patch.points;
    for (auto& row : net) {
        for (Vector& point : row) point = to_ray_space(point);
    }
    const auto may_be_hit = [&](const Control_Net& part) {
        const auto [lower, upper] = net_bbox(part);
        return lower.x <= 0 && upper.x >= 0 && lower.y <= 0 && upper.y >= 0 && lower.z < search.limit &&
               upper.z > search.min_depth;
    };
    subdivide(net, {}, patch.division, may_be_hit,
              [&](const Patch_Piece& piece) { Intersect_Patch_Piece(piece, search); });
}

void bezier_tree_walker(const Patch_Tree& tree, const Ray_Space& to_ray_space, Hit_Search& search) {
    Walk_BBox_Tree(tree.boxes, search.ray, search.limit, [&](std::uint32_t index) {
        Patch_Piece piece = tree.pieces[index];
        for (auto& edge : piece.corners) {
            for (Vector& corner : edge) corner = to_ray_space(corner);
        }
        Intersect_Patch_Piece(piece, search);
        return search.limit;
    });
}

bool All_Bicubic_Patch_Intersections(const Bicubic_Patch& patch, const Ray& ray, Istack& stack) {
    Hit_Search search = {patch, ray, stack, MIN_DEPTH * std::min(1.0, Max_Component(Lengths(patch.bbox)))};
    if (patch.tree) bezier_tree_walker(*patch.tree, Ray_Space(ray), search);
    else Subdivide_Patch_Per_Ray(patch, Ray_Space(ray), search);
    return Count_Test(Test_Stat::Bicubic_Patch_Tests, search.found);
}

// Normals

Vector surface_normal(const Control_Net& net, UV_Vector at) {
    at = {std::clamp(at.u, NORMAL_MARGIN, 1 - NORMAL_MARGIN),
          std::clamp(at.v, NORMAL_MARGIN, 1 - NORMAL_MARGIN)};
    Vector along_u;
    Vector along_v;
    for (const Axis axis : AXES) {
        Bernstein<3> places;
        Bernstein<3> slopes;
        for (int i = 0; i < 4; ++i) {
            const Bernstein<3> row = {net[i][0][axis], net[i][1][axis], net[i][2][axis], net[i][3][axis]};
            const auto [place, slope] = Evaluate_With_Slope(row - net[0][0][axis], at.v);
            places[i] = place;
            slopes[i] = slope;
        }
        along_u[axis] = Evaluate_With_Slope(places, at.u).slope;
        along_v[axis] = Evaluate(slopes, at.u);
    }
    return Safe_Normalise(Cross(along_u, along_v));
}

// Blends the true normals at the corners of the triangle that was hit.
Vector Bicubic_Patch_Normal(const Bicubic_Patch& patch, const Istack_Entry& hit) {
    const UV_Vector size = Patch_Cell{{}, hit.detail.kind_int1, hit.detail.kind_int2}.size();
    const UV_Vector place = {hit.detail.kind_real1 / size.u, hit.detail.kind_real2 / size.v};  // in cells
    const UV_Vector cell = {std::floor(place.u), std::floor(place.v)};
    const auto normal_at = [&](int u, int v) {
        return surface_normal(patch.points, {(cell.u + u) * size.u, (cell.v + v) * size.v});
    };
    const UV_Vector within = place - cell;
    const auto [less, more] = std::minmax(within.u, within.v);
    const Vector corner_normal = within.u > within.v ? normal_at(1, 0) : normal_at(0, 1);
    return Safe_Normalise((1 - more) * normal_at(0, 0) + (more - less) * corner_normal +
                          less * normal_at(1, 1));
}

void Transform_Bicubic_Patch(Bicubic_Patch& patch, const Transform_Pair& transform) {
    for (auto& row : patch.points) {
        for (Vector& point : row) point = Transform_Point(point, transform);
    }
    Prepare_Bicubic_Patch(patch);
}

constexpr Shape_Methods<Bicubic_Patch> BICUBIC_PATCH_SLOTS = {
    .all_intersections = All_Bicubic_Patch_Intersections,
    .normal = Bicubic_Patch_Normal,
    .transform = Transform_Bicubic_Patch,
    .invert = [](Bicubic_Patch&) {},
};
constexpr Object_Methods Bicubic_Patch_Methods = Adapt_Methods<BICUBIC_PATCH_SLOTS>();

}  // namespace

Object Create_Bicubic_Patch(const Control_Net& points, const Patch_Settings& settings) {
    Owned<Bicubic_Patch> patch =
        Create_Object<Bicubic_Patch>(Bicubic_Patch_Methods, {KIND_PATCH, KIND_SMOOTH_NORMALS});
    patch->points = points;
    patch->settings = settings;
    patch->settings.u_steps = std::clamp(settings.u_steps, 0, MAX_STEPS);
    patch->settings.v_steps = std::clamp(settings.v_steps, 0, MAX_STEPS);
    Prepare_Bicubic_Patch(*patch);
    return patch;
}
