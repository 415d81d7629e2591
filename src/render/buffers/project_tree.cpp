// Copies the shape of the scene's hierarchy, leaving out what the viewpoint cannot see, and lays the grid
// over it.
#include "render/buffers/project_tree.h"

#include <algorithm>

#include "core/small_list.h"
#include "render/scene_hierarchy.h"

namespace {

// Rectangles grow by this many steps, which covers the rounding of their corners and of a ray's point.
constexpr int RECT_MARGIN = 2;

// The grid is the finest that keeps within these budgets.
constexpr std::size_t CELLS_PER_OBJECT = 4;
constexpr std::size_t ENTRIES_PER_OBJECT = 16;
// The fixed limits take over in large scenes: this one above 16384 objects, the next above 65536.
// Ten objects may have up to 40 cells and 160 places in their lists.
constexpr std::size_t MAX_CELLS = 1 << 16;
constexpr std::size_t MAX_ENTRIES = 1 << 20;

// An object or a subtree, with its rectangle in steps.
struct Entry {
    static constexpr auto DESCRIPTION = "temporary tree entry";

    Child_Link link;
    float nearest;
    int x1, y1, x2, y2;
};

using Siblings = Small_List<Entry, NODE_WIDTH>;

// Everything is rounded to the generous side: the rectangle grows, and `nearest` shrinks so that
// its conversion to float cannot put it beyond the true distance. A position of 1 becomes 32000
// steps, or 32002 with the margin, which still fits 16 bits.
Entry make_entry(Child_Link link, const Footprint& footprint) {
    const auto steps = [](double position) { return To_Int(position * PROJECTION_SCALE); };
    const auto& [rect, nearest] = footprint;
    return {link,
            static_cast<float>(nearest > 0 ? nearest * (1 - FLOAT_SLACK) : 0),
            steps(rect.x1) - RECT_MARGIN,
            steps(rect.y1) - RECT_MARGIN,
            steps(rect.x2) + RECT_MARGIN,
            steps(rect.y2) + RECT_MARGIN};
}

// Even places hold x and odd ones y, the order in which Walk_Project_Tree lays out its point.
void store_entry(Project_Node& node, std::size_t lane, const Entry& entry) {
    node.children[lane] = entry.link;
    node.nearest[lane] = entry.nearest;
    node.lower[2 * lane] = static_cast<std::int16_t>(entry.x1);
    node.lower[2 * lane + 1] = static_cast<std::int16_t>(entry.y1);
    node.upper[2 * lane] = static_cast<std::int16_t>(entry.x2);
    node.upper[2 * lane + 1] = static_cast<std::int16_t>(entry.y2);
}

// An unused slot comes back with x1 = 1 and x2 = 0, which is how gather_entries knows it.
Entry load_entry(const Project_Node& node, int lane) {
    return {node.children[lane],      node.nearest[lane],   node.lower[2 * lane],
            node.lower[2 * lane + 1], node.upper[2 * lane], node.upper[2 * lane + 1]};
}

struct Tree_Builder {
    const Viewpoint& view;
    Project_Objects which;
    Project_Tree tree;
    // Counts the objects that got a footprint; choose_grid derives its budgets from it.
    std::size_t object_count = 0;
};

// The entry for a new node over the children; an only child needs none.
Entry join(Project_Tree& tree, Siblings children) {
    // The list must not be empty. Since an only child is passed up as it is, even the root can be
    // a plain object, with no nodes in the tree at all.
    if (children.size() == 1) return children[0];
    Entry whole = children[0];
    whole.link = static_cast<Child_Link>(tree.nodes.size());
    // The reference stays valid through the loop, as the children's own nodes were added before
    // and nothing is added here.
    Project_Node& node = tree.nodes.emplace_back();
    for (std::size_t lane = 0; !children.empty(); ++lane) {
        // The nearest child left is swapped to the end and popped, so the lanes fill in order of
        // distance. Project_Walk depends on this when it returns at the first lane beyond its
        // reach.
        std::swap(*std::ranges::min_element(children, {}, &Entry::nearest), children.end()[-1]);
        const Entry child = children.pop_back();
        store_entry(node, lane, child);
        whole = {whole.link,
                 std::min(whole.nearest, child.nearest),
                 std::min(whole.x1, child.x1),
                 std::min(whole.y1, child.y1),
                 std::max(whole.x2, child.x2),
                 std::max(whole.y2, child.y2)};
    }
    return whole;
}

std::optional<Entry> project_object(Tree_Builder& builder, Child_Link link) {
    const Object_Header& object = *scene_hierarchy.objects[Item_Number(link)];
    if (builder.which == Project_Objects::Shadow_Casters && object.flags.has(OBJ_NO_SHADOW)) return {};
    const std::optional<Footprint> footprint = Project_Object(object, builder.view);
    if (!footprint) return {};
    ++builder.object_count;
    return make_entry(link, *footprint);
}

// The box test drops a whole subtree before any of its objects is projected. Nodes are added from
// the bottom up, so a parent comes after its children in the array.
std::optional<Entry> project_node(Tree_Builder& builder, const BBox_Node& node) {
    Siblings visible;
    for (int lane = 0; lane < node.child_count; ++lane) {
        if (Is_Out_Of_View(Child_BBox(node, lane), builder.view)) continue;
        const Child_Link link = node.children[lane];
        const auto entry = Is_Item(link) ? project_object(builder, link)
                                         : project_node(builder, scene_hierarchy.tree.nodes[link]);
        if (entry) visible.push_back(*entry);
    }
    if (visible.empty()) return {};
    return join(builder.tree, visible);
}

// The grid starts at the root's lower corner, so positions inside the root never give a negative
// difference. A root from -100 to 300 with a shift of 6 has its last column at 400 >> 6 = 6, which
// makes 7 columns.
Project_Grid grid_over(const Entry& root, int shift) {
    Project_Grid grid = {root.x1, root.y1, shift};
    grid.columns = grid.column_of(root.x2) + 1;
    grid.rows = grid.row_of(root.y2) + 1;
    return grid;
}

std::size_t cells_under(const Entry& entry, const Project_Grid& grid) {
    return std::size_t{grid.column_of(entry.x2) - grid.column_of(entry.x1) + 1} *
           (grid.row_of(entry.y2) - grid.row_of(entry.y1) + 1);
}

// Opens subtrees until they are smaller than a cell. Returns how many places in the cells' lists that takes.
std::size_t gather_entries(const Project_Tree& tree, const Entry& entry, Array<Entry>& entries) {
    // A subtree narrower than a cell on both axes reaches into 4 cells at most, so it is listed
    // whole. Objects cannot be opened and are listed whatever their size.
    if (Is_Item(entry.link) || std::max(entry.x2 - entry.x1, entry.y2 - entry.y1) < 1 << tree.grid.shift) {
        entries.push_back(entry);
        return cells_under(entry, tree.grid);
    }
    std::size_t places = 0;
    for (int lane = 0; lane < NODE_WIDTH; ++lane) {
        const Entry child = load_entry(tree.nodes[entry.link], lane);
        if (child.x1 <= child.x2) places += gather_entries(tree, child, entries);
    }
    return places;
}

// Sets the tree's grid, and returns what is to be listed in its cells.
Array<Entry> choose_grid(Project_Tree& tree, const Entry& root, std::size_t object_count) {
    Array<Entry> entries;
    // Each round doubles the cell width. The loop ends at the latest when the root fits into one
    // cell, for then one entry takes one place, and there is at least one object whenever there is
    // a root.
    for (int shift = 0;; ++shift) {
        tree.grid = grid_over(root, shift);
        // This test needs only the root's rectangle, so grids with too many cells are ruled out
        // before the tree is walked.
        if (cells_under(root, tree.grid) > std::min(CELLS_PER_OBJECT * object_count, MAX_CELLS)) continue;
        entries.clear();
        if (gather_entries(tree, root, entries) <= std::min(ENTRIES_PER_OBJECT * object_count, MAX_ENTRIES)) {
            return entries;
        }
    }
}

// Both ends are included. Cells are numbered row by row, and Walk_Project_Tree must use the same
// formula to find them.
template <typename Action>
void for_cells_under(const Entry& entry, const Project_Grid& grid, Action action) {
    for (unsigned row = grid.row_of(entry.y1); row <= grid.row_of(entry.y2); ++row) {
        for (unsigned column = grid.column_of(entry.x1); column <= grid.column_of(entry.x2); ++column) {
            action(row * grid.columns + column);
        }
    }
}

// The first pass counts the entries of each cell, the running sum turns the counts into starts,
// and the second pass puts the entries in place.
void fill_cells(Project_Tree& tree, Array<Entry> entries) {
    Array<std::uint32_t> lengths(std::size_t{tree.grid.columns} * tree.grid.rows);
    for (const Entry& entry : entries) {
        for_cells_under(entry, tree.grid, [&](unsigned cell) { ++lengths[cell]; });
    }

    tree.cell_starts.resize(lengths.size() + 1);
    for (std::size_t cell = 0; cell < lengths.size(); ++cell) {
        // Counts are rounded up to whole nodes: with 4 lanes, 5 entries take 2 nodes and an empty
        // cell none. The exchange also resets each count to 0, because the second pass uses it as
        // the cell's next free place.
        tree.cell_starts[cell + 1] =
            tree.cell_starts[cell] + (std::exchange(lengths[cell], 0) + NODE_WIDTH - 1) / NODE_WIDTH;
    }
    tree.cell_lists.resize(tree.cell_starts.back());

    // Sorting once before the entries are dealt out leaves each cell's list in order of distance,
    // which lets the walk stop at the first node that begins beyond its reach.
    std::ranges::sort(entries, {}, &Entry::nearest);
    for (const Entry& entry : entries) {
        for_cells_under(entry, tree.grid, [&](unsigned cell) {
            const std::uint32_t place = lengths[cell]++;
            // With 4 lanes, place 5 is lane 1 of the cell's second node.
            store_entry(tree.cell_lists[tree.cell_starts[cell] + place / NODE_WIDTH], place % NODE_WIDTH,
                        entry);
        });
    }
}

}  // namespace

// When nothing is in view the result is an empty tree. Its grid has no columns, so a walk returns
// before it touches the lists.
Project_Tree Build_Project_Tree(const Viewpoint& view, Project_Objects which) {
    if (scene_hierarchy.tree.nodes.empty()) return {};
    Tree_Builder builder = {view, which};
    const std::optional<Entry> root = project_node(builder, scene_hierarchy.tree.nodes.front());
    if (!root) return {};
    Project_Tree& tree = builder.tree;
    tree.nodes.shrink_to_fit();
    // choose_grid sets the tree's grid as a side effect. As an argument it is finished before
    // fill_cells starts to read that grid.
    fill_cells(tree, choose_grid(tree, *root, builder.object_count));
    // The move is spelled out because `tree` is a reference to a member, which a plain return
    // would copy.
    return std::move(tree);
}
