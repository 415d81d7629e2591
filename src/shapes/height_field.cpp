// A ray walks over the blocks of the grid, and over the cells of each block whose heights it meets.
#include "shapes/height_field.h"

#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-6;

// In grid units: keeps rounding from hiding a level surface behind its own height range.
constexpr double HEIGHT_MARGIN = 0.001;

// In cells: triangles overlap by this much, so that no ray slips between two.
constexpr double EDGE_MARGIN = 0.0001;

constexpr double NEVER = std::numeric_limits<double>::infinity();

struct HField : Object_Header {
    static constexpr auto DESCRIPTION = "height field";

    Shared<const HField_Grid> grid;
    Transform_Pair transform;  // from the grid's space
    double floor = 0;          // the water level or the lowest height: no surface lies below it
};

// Nothing of the field, neither its surface nor its inside, reaches this high.
double top(const HField& field) { return field.grid->range.highest + HEIGHT_MARGIN; }

BBox own_box(const HField& field) {
    const HField_Grid& grid = *field.grid;
    return {{0, std::min(field.floor, top(field)), 0},
            {1.0 * grid.cells_across, top(field), 1.0 * grid.cells_deep}};
}

void Compute_HField_BBox(HField& field) {
    field.bbox = Recompute_Object_BBox(own_box(field), field.transform);
}

// A stretch of a ray, between two depths.
struct Stretch {
    double from;
    double to;
};

struct Traversal {
    const HField& field;
    const Ray& world_ray;
    Istack& stack;
    Ray ray;  // in the grid's space
    Stretch in_box = {MIN_DEPTH, MAX_DEPTH};
    bool found = false;

    bool done() const { return found && !field.type_bits.has(KIND_CSG_CHILD); }
};

bool clip_to_box(const Ray& ray, const BBox& box, Stretch& stretch) {
    for (const Axis axis : AXES) {
        const double origin = ray.origin[axis];
        const double direction = ray.direction[axis];
        if (!std::isfinite(origin + direction)) return false;
        if (direction == 0) {
            if (origin < box.lower[axis] || origin > box.upper[axis]) return false;
            continue;
        }
        const double lower = (box.lower[axis] - origin) / direction;
        const double upper = (box.upper[axis] - origin) / direction;
        stretch = {std::max(stretch.from, std::min(lower, upper)),
                   std::min(stretch.to, std::max(lower, upper))};
    }
    return stretch.from <= stretch.to;
}

// The progress of a ray along one axis, over the squares from `first` to `last`, each `size` wide.
class Axis_Walk {
public:
    Axis_Walk(const Ray& ray, Axis axis, double depth, int size, int first, int last) {
        const double origin = ray.origin[axis];
        const double direction = ray.direction[axis];
        square = std::clamp(To_Int((origin + depth * direction) / size), first, last);
        step = direction < 0 ? -1 : 1;
        end = (direction < 0 ? first : last) + step;
        if (direction == 0) return;
        interval = size / std::abs(direction);
        exit_depth = (1.0 * size * (square + (step > 0)) - origin) / direction;
    }

    // False once it has left the last square.
    bool advance() {
        square += step;
        exit_depth += interval;
        return square != end;
    }

    int square;
    double exit_depth = NEVER;

private:
    int step;
    int end;
    double interval = 0;
};

// Calls `visit(x, z, stretch)` for each square that the stretch passes over, nearest first.
template <typename Visit>
void walk_squares(const Traversal& traversal, Axis_Walk x, Axis_Walk z, Stretch stretch, const Visit& visit) {
    while (true) {
        const bool along_x = x.exit_depth < z.exit_depth;
        const double exit_depth = along_x ? x.exit_depth : z.exit_depth;
        visit(x.square, z.square, Stretch{stretch.from, std::min(exit_depth, stretch.to)});
        if (exit_depth >= stretch.to || traversal.done() || !(along_x ? x.advance() : z.advance())) return;
        stretch.from = exit_depth;
    }
}

bool meets_heights(const Ray& ray, const Stretch& stretch, double lowest, double highest) {
    const double start = ray.origin.y + stretch.from * ray.direction.y;
    const double end = ray.origin.y + stretch.to * ray.direction.y;
    return std::min(start, end) <= highest + HEIGHT_MARGIN && std::max(start, end) >= lowest - HEIGHT_MARGIN;
}

// Tests the half of cell (x, z) whose right angle is at `corner`; `inwards` is 1 or -1.
void intersect_triangle(Traversal& traversal, int x, int z, const Vector& corner, const Vector& normal,
                        double inwards) {
    const Ray& ray = traversal.ray;
    const double depth = Dot(normal, corner - ray.origin) / Dot(normal, ray.direction);
    const Vector point = Point_At(ray, depth);
    const double u = (point.x - corner.x) * inwards;
    const double v = (point.z - corner.z) * inwards;
    const bool hit = depth >= traversal.in_box.from && depth <= traversal.in_box.to && u >= -EDGE_MARGIN &&
                     v >= -EDGE_MARGIN && u + v <= 1 + EDGE_MARGIN;
    if (!Count_Test(Test_Stat::Height_Field_Triangle_Tests, hit)) return;
    traversal.found |= Push_Hit(traversal.stack, traversal.field, traversal.world_ray, depth,
                                {normal, x, z, point.x - x, point.z - z});
}

void Intersect_HField_Cell(Traversal& traversal, int x, int z, const Stretch& stretch) {
    const auto [h00, h10, h01, h11] = traversal.field.grid->cell(x, z);
    const double low = std::min(h10, h01);
    const double high = std::max(h10, h01);
    const bool near_half = meets_heights(traversal.ray, stretch, std::min(low, h00), std::max(high, h00));
    const bool far_half = meets_heights(traversal.ray, stretch, std::min(low, h11), std::max(high, h11));
    if (!Count_Test(Test_Stat::Height_Field_Cell_Tests, near_half || far_half)) return;
    if (near_half) intersect_triangle(traversal, x, z, {1.0 * x, h00, 1.0 * z}, {h00 - h10, 1, h00 - h01}, 1);
    if (far_half) intersect_triangle(traversal, x, z, {x + 1.0, h11, z + 1.0}, {h01 - h11, 1, h10 - h11}, -1);
}

// Over the square of `size` cells that starts at the given one.
void dda_traversal(Traversal& traversal, int first_x, int first_z, int size, const Stretch& stretch) {
    const HField_Grid& grid = *traversal.field.grid;
    const Axis_Walk x(traversal.ray, X, stretch.from, 1, first_x,
                      std::min(first_x + size, grid.cells_across) - 1);
    const Axis_Walk z(traversal.ray, Z, stretch.from, 1, first_z,
                      std::min(first_z + size, grid.cells_deep) - 1);
    walk_squares(traversal, x, z, stretch, [&](int cell_x, int cell_z, const Stretch& over_cell) {
        Intersect_HField_Cell(traversal, cell_x, cell_z, over_cell);
    });
}

void Traverse_HField_Blocks(Traversal& traversal) {
    const HField_Grid& grid = *traversal.field.grid;
    const int size = grid.block_size;
    const Axis_Walk x(traversal.ray, X, traversal.in_box.from, size, 0, (grid.cells_across - 1) / size);
    const Axis_Walk z(traversal.ray, Z, traversal.in_box.from, size, 0, (grid.cells_deep - 1) / size);
    walk_squares(traversal, x, z, traversal.in_box, [&](int block_x, int block_z, const Stretch& over_block) {
        const Height_Range range = grid.block(block_x, block_z);
        if (Count_Test(Test_Stat::Height_Field_Block_Tests,
                       meets_heights(traversal.ray, over_block, range.lowest, range.highest))) {
            dda_traversal(traversal, block_x * size, block_z * size, size, over_block);
        }
    });
}

bool All_HField_Intersections(const HField& field, const Ray& ray, Istack& stack) {
    const HField_Grid& grid = *field.grid;
    Traversal traversal = {field, ray, stack, Inverse_Transform_Ray(ray, field.transform)};
    if (Count_Test(Test_Stat::Height_Field_Box_Tests,
                   clip_to_box(traversal.ray, own_box(field), traversal.in_box))) {
        if (field.flags.has(OBJ_HIERARCHY)) Traverse_HField_Blocks(traversal);
        else dda_traversal(traversal, 0, 0, std::max(grid.cells_across, grid.cells_deep), traversal.in_box);
    }
    return Count_Test(Test_Stat::Height_Field_Tests, traversal.found);
}

bool below_surface(const Vector& p, const HField& field) {
    const HField_Grid& grid = *field.grid;
    const bool over_grid = p.x >= 0 && p.x < grid.cells_across && p.z >= 0 && p.z < grid.cells_deep;
    if (!over_grid || p.y >= top(field)) return false;
    if (p.y < field.floor) return true;

    const int x = To_Int(p.x);
    const int z = To_Int(p.z);
    const auto height = [&](int dx, int dz) {
        return std::max<double>(grid.height(x + dx, z + dz), field.floor);
    };
    const double u = p.x - x;
    const double v = p.z - z;
    if (u + v < 1) return p.y < (1 - u - v) * height(0, 0) + u * height(1, 0) + v * height(0, 1);
    return p.y < (u + v - 1) * height(1, 1) + (1 - v) * height(1, 0) + (1 - u) * height(0, 1);
}

bool Inside_HField(const Vector& point, const HField& field) {
    return below_surface(Inverse_Transform_Point(point, field.transform), field) != Is_Inverted(field);
}

// A hit notes its triangle's normal, its cell and its place within the cell, all in the grid's space.
Vector HField_Normal(const HField& field, const Istack_Entry& hit) {
    const Hit_Detail& noted = hit.detail;
    const Vector normal = field.flags.has(OBJ_SMOOTH)
                              ? Smooth_HField_Normal(*field.grid, noted.kind_int1, noted.kind_int2,
                                                     noted.kind_real1, noted.kind_real2)
                              : noted.hit_normal;
    return Normalise(Transform_Normal(normal, field.transform));
}

void Transform_HField(HField& field, const Transform_Pair& transform) {
    field.transform = Combine_Transforms(field.transform, transform);
    Compute_HField_BBox(field);
}

// The inside is a column that goes down for ever, from the surface or from water that covers it, but no
// higher than the box.
BBox column_bbox(const HField& field, const BBox& limits) {
    if (Is_Inverted(field)) return limits;
    BBox column = Recompute_Object_BBox(own_box(field), field.transform);
    const Vector down = Transform_Direction({0, -1, 0}, field.transform);
    for (const Axis axis : AXES) {
        if (down[axis] < 0) column.lower[axis] = -BBOX_LIMIT;
        if (down[axis] > 0) column.upper[axis] = BBOX_LIMIT;
    }
    return Overlap(column, limits);
}

constexpr Shape_Methods<HField> HFIELD_SLOTS = {
    .all_intersections = All_HField_Intersections,
    .inside = Inside_HField,
    .normal = HField_Normal,
    .transform = Transform_HField,
    .solid_bbox = column_bbox,
};

}  // namespace

constexpr Object_Methods HField_Methods = Adapt_Methods<HFIELD_SLOTS>();

Object Create_HField(const Image_Record& image, Height_Encoding encoding) {
    Owned<HField> field = Create_Object<HField>(
        HField_Methods, {KIND_TAKES_WATER_LEVEL, KIND_TAKES_SMOOTH, KIND_TAKES_HIERARCHY}, {OBJ_HIERARCHY});
    field->grid = Make_Shared<HField_Grid>(Make_Height_Grid(image, encoding));
    field->transform =
        Scaling_Transform({1.0 / field->grid->cells_across, 1 / HEIGHT_SCALE, 1.0 / field->grid->cells_deep});
    Set_Water_Level(*field, 0);
    return field;
}

void Set_Water_Level(Object_Header& height_field, double level) {
    HField& field = *Shape_If<HField>(height_field, HField_Methods);
    field.floor = std::max<double>(field.grid->range.lowest, level * HEIGHT_SCALE) - HEIGHT_MARGIN;
    Compute_HField_BBox(field);
}

std::array<Vector, 8> Height_Field_Corners(const Object_Header& height_field) {
    const HField& field = *Shape_If<HField>(height_field, HField_Methods);
    std::array<Vector, 8> corners = Corners(own_box(field));
    for (Vector& corner : corners) corner = Transform_Point(corner, field.transform);
    return corners;
}
