// Builds the hierarchy from the top down, cutting each group of items where the surface area heuristic
// expects the fewest tests.
#include "objects/bbox_tree.h"

#include <algorithm>
#include <limits>

#include "core/small_list.h"

namespace {

// The candidate cuts along an axis are the borders between this many equal bins.
constexpr int BIN_COUNT = 16;

// From this depth on groups are simply halved, which brings any number of items to an end in time.
constexpr int BALANCED_DEPTH = MAX_TREE_DEPTH - 16;

// Keeps areas finite in single precision.
constexpr double COORDINATE_LIMIT = 1e12;

constexpr float FAR_AWAY = std::numeric_limits<float>::max();

// The lanes are x, y and z.
struct Float_Box {
    Float4 lower = {FAR_AWAY, FAR_AWAY, FAR_AWAY};
    Float4 upper = {-FAR_AWAY, -FAR_AWAY, -FAR_AWAY};

    void enclose(const Float_Box& other) {
        lower = other.lower < lower ? other.lower : lower;
        upper = other.upper > upper ? other.upper : upper;
    }
    Float4 centre() const { return (lower + upper) * 0.5F; }
    float half_area() const {
        const Float4 side = upper - lower;
        return side[X] * side[Y] + side[Y] * side[Z] + side[Z] * side[X];
    }
};

struct Build_Item {
    Float_Box box;
    std::uint32_t number;
};

struct Group {
    std::span<Build_Item> items;
    Float_Box box;
};

// A coordinate that is NaN takes the limit.
Float_Box round_outwards(const BBox& box) {
    const Vector lower =
        Max(Uniform_Vector(-COORDINATE_LIMIT), Min(box.lower, Uniform_Vector(COORDINATE_LIMIT)));
    const Vector upper =
        Min(Uniform_Vector(COORDINATE_LIMIT), Max(box.upper, Uniform_Vector(-COORDINATE_LIMIT)));
    Float_Box rounded;
    for (const int axis : AXES) {
        rounded.lower[axis] = static_cast<float>(lower[axis] - std::abs(lower[axis]) * FLOAT_SLACK - EPSILON);
        rounded.upper[axis] = static_cast<float>(upper[axis] + std::abs(upper[axis]) * FLOAT_SLACK + EPSILON);
    }
    return rounded;
}

Group make_group(std::span<Build_Item> items) {
    Group group = {items};
    for (const Build_Item& item : items) group.box.enclose(item.box);
    return group;
}

// Sorts items into bins by their centres, along all three axes at once.
struct Binning {
    Float4 start;
    Float4 bins_per_unit;

    Int4 bins_of(const Build_Item& item) const {
        return __builtin_convertvector((item.box.centre() - start) * bins_per_unit, Int4);
    }
};

Binning fit_bins(std::span<const Build_Item> items) {
    Float_Box centres;
    for (const Build_Item& item : items) centres.enclose({item.box.centre(), item.box.centre()});
    const Float4 spread = centres.upper - centres.lower + static_cast<float>(EPSILON);
    return {centres.lower, BIN_COUNT * (1 - FLOAT_SLACK) / spread};
}

struct Bin {
    Float_Box box;
    int count = 0;

    void add(const Bin& other) {
        box.enclose(other.box);
        count += other.count;
    }
    float cost() const { return box.half_area() * static_cast<float>(count); }
};

struct Cut {
    int axis = X;
    int first_right_bin = 0;  // 0 when no cut separates the items
    float cost = FAR_AWAY;
};

Cut find_best_cut(std::span<const Build_Item> items, const Binning& binning) {
    Bin bins[3][BIN_COUNT];
    for (const Build_Item& item : items) {
        const Int4 bin = binning.bins_of(item);
        for (const int axis : AXES) bins[axis][bin[axis]].add({item.box, 1});
    }
    Cut best;
    for (const int axis : AXES) {
        float right_cost[BIN_COUNT];
        Bin side;
        for (int bin = BIN_COUNT - 1; bin > 0; --bin) {
            if (bins[axis][bin].count == 0) continue;
            side.add(bins[axis][bin]);
            right_cost[bin] = side.cost();
        }
        side = bins[axis][0];
        for (int bin = 1; bin < BIN_COUNT; ++bin) {
            if (bins[axis][bin].count == 0) continue;
            const float cost = side.cost() + right_cost[bin];
            if (cost < best.cost) best = {axis, bin, cost};
            side.add(bins[axis][bin]);
        }
    }
    return best;
}

// Reorders the items into two runs, neither empty, and returns the length of the first.
std::size_t Split_BBox_Range(std::span<Build_Item> items) {
    const Binning binning = fit_bins(items);
    const Cut cut = find_best_cut(items, binning);
    if (cut.first_right_bin == 0) return items.size() / 2;
    const auto on_the_left = [&](const Build_Item& item) {
        return binning.bins_of(item)[cut.axis] < cut.first_right_bin;
    };
    return std::partition(items.begin(), items.end(), on_the_left) - items.begin();
}

// Keeps cutting the group that is most worth it until there is one for each child of a node.
Small_List<Group, NODE_WIDTH> divide(const Group& whole, bool balanced) {
    Small_List<Group, NODE_WIDTH> groups;
    if (whole.items.size() <= NODE_WIDTH) {
        for (Build_Item& item : whole.items) groups.push_back({{&item, 1}, item.box});
        return groups;
    }
    const auto worth = [&](const Group& group) {
        if (group.items.size() == 1) return -1.0F;
        return balanced ? static_cast<float>(group.items.size()) : group.box.half_area();
    };
    groups.push_back(whole);
    while (!groups.full()) {
        Group& largest = *std::ranges::max_element(groups, {}, worth);
        const std::size_t left = balanced ? largest.items.size() / 2 : Split_BBox_Range(largest.items);
        groups.push_back(make_group(largest.items.subspan(left)));
        largest = make_group(largest.items.first(left));
    }
    return groups;
}

Child_Link build_node(BBox_Tree& tree, const Group& whole, int depth) {
    const auto index = static_cast<Child_Link>(tree.nodes.size());
    tree.nodes.emplace_back();
    BBox_Node node = {};
    for (const Group& group : divide(whole, depth >= BALANCED_DEPTH)) {
        const int lane = node.child_count++;
        for (const int axis : AXES) {
            node.planes[0][axis][lane] = group.box.lower[axis];
            node.planes[1][axis][lane] = group.box.upper[axis];
        }
        node.children[lane] = group.items.size() == 1 ? Item_Link(group.items.front().number)
                                                      : build_node(tree, group, depth + 1);
    }
    tree.nodes[index] = node;
    return index;
}

}  // namespace

BBox_Tree Build_BBox_Tree(std::size_t item_count, const std::function<BBox(std::size_t)>& box_of) {
    Array<Build_Item> items{Mem_Allocator<Build_Item>("bounding boxes")};
    items.reserve(item_count);
    for (std::uint32_t number = 0; number < item_count; ++number) {
        const BBox box = box_of(number);
        if (!Is_Empty(box)) items.push_back({round_outwards(box), number});
    }
    BBox_Tree tree;
    if (items.empty()) return tree;
    tree.nodes.reserve(items.size() / 2 + 1);
    build_node(tree, make_group(items), 0);
    return tree;
}
