// Collecting the triangles of a mesh, so that equal vertices, normals and textures are stored once.
#include "objects/basic/mesh_data.h"

#include <algorithm>
#include <bit>

#include "core/messages.h"

namespace {

// Keeps every index within an int.
constexpr std::size_t MAX_TABLE_SIZE = 1 << 30;

// A power of two, as find_slot wraps places with a mask of the slot count less one; doubling keeps
// it so.
constexpr std::size_t FIRST_SLOT_COUNT = 64;

// Coordinates are hashed on a grid this fine, so that those which differ only by rounding, such as 0 and the
// sine of a full turn, are found equal.
constexpr double HASH_CELLS_PER_UNIT = 0x1p30;

// Adding a half before rounding down puts 0, -0 and a sine of about -1e-16 all in cell +0, so that
// their bits, which are what is hashed, agree.
std::size_t hash_of(const Mesh_Point& point) {
    constexpr std::uint64_t GOLDEN_RATIO_BITS = 0x9E3779B97F4A7C15;
    std::uint64_t hash = 0;
    for (const double coordinate : {point.x, point.y, point.z}) {
        const double cell = std::floor(coordinate * HASH_CELLS_PER_UNIT + 0.5);
        hash ^= std::bit_cast<std::uint64_t>(cell);
        // Cells are whole numbers, whose low bits as doubles are mostly 0. The shift brings the
        // high bits down before the product spreads them upwards again.
        hash = (hash ^ (hash >> 32)) * GOLDEN_RATIO_BITS;
    }
    return hash >> 32;
}

// The slot that holds an equal point, or else the free one in which it belongs.
std::uint32_t& find_slot(Mesh_Point_Table& table, const Mesh_Point& point) {
    // Linear probing, wrapped round by the mask. It ends because Mesh_Hash_Point keeps at least
    // half of the slots free.
    for (std::size_t place = hash_of(point);; ++place) {
        std::uint32_t& slot = table.slots[place & (table.slots.size() - 1)];
        if (slot == 0 || Max_Component(Abs(Widen(table.points[slot - 1]) - Widen(point))) < EPSILON) {
            return slot;
        }
    }
}

// A place depends on the slot count, so every point is entered anew. The points themselves stay
// put, and indices already held by triangles remain valid.
void grow_slots(Mesh_Point_Table& table) {
    // Checking only here is enough: growth comes when the points fill half the slots, at 0, 32, 64
    // and so on, and thus exactly at the limit too.
    if (table.points.size() >= MAX_TABLE_SIZE) Fatal_Error("Too many normals/vertices in mesh.\n");
    table.slots =
        Make_Array<std::uint32_t>(std::max(2 * table.slots.size(), FIRST_SLOT_COUNT), "mesh hash table");
    for (std::uint32_t i = 0; i < table.points.size(); ++i) find_slot(table, table.points[i]) = i + 1;
}

Index_Triple hash_points(Mesh_Point_Table& table, const Vector_Triple& points) {
    return {Mesh_Hash_Point(table, points[0]), Mesh_Hash_Point(table, points[1]),
            Mesh_Hash_Point(table, points[2])};
}

// Textures are told apart by address, not by content. A known one keeps its first index.
int Mesh_Add_Texture(Mesh_Draft& draft, const Shared<const Texture>& texture) {
    if (!texture) return Mesh_Triangle::NO_TEXTURE;
    if (draft.textures.size() >= MAX_TABLE_SIZE) Fatal_Error("Too many textures in mesh.\n");
    const auto [entry, is_new] = draft.texture_indices.try_emplace(texture.get(), std::ssize(draft.textures));
    if (is_new) draft.textures.push_back(texture);
    return entry->second;
}

// Keeps the later casts to float within range. A NaN fails the comparison and is refused as well.
bool fits_single_precision(const Vector_Triple& points) {
    return std::ranges::all_of(points,
                               [](const Vector& p) { return Length(p) < std::numeric_limits<float>::max(); });
}

bool Test_Mesh_Degenerate(const Vector_Triple& corners) {
    return !fits_single_precision(corners) || Length_Squared(Face_Normal(corners)) == 0;
}

void append_triangle(Mesh_Draft& draft, const Vector_Triple& corners, const Index_Triple& normals,
                     const Shared<const Texture>& texture) {
    if (draft.triangles.size() >= MAX_TABLE_SIZE) Fatal_Error("Too many triangles in triangle mesh.\n");
    draft.triangles.push_back(
        {hash_points(draft.vertices, corners), normals, Mesh_Add_Texture(draft, texture)});
}

}  // namespace

std::uint32_t Mesh_Hash_Point(Mesh_Point_Table& table, const Vector& point) {
    // Must come before the search, since growing replaces the array that `slot` refers into. An
    // empty table also gets its first slots here, without which the mask would be meaningless.
    if (2 * table.points.size() >= table.slots.size()) grow_slots(table);
    const Mesh_Point narrow = {static_cast<float>(point.x), static_cast<float>(point.y),
                               static_cast<float>(point.z)};
    std::uint32_t& slot = find_slot(table, narrow);
    if (slot == 0) {
        table.points.push_back(narrow);
        // Taken after the append, the size is the new index + 1, which leaves 0 to mean free.
        slot = static_cast<std::uint32_t>(table.points.size());
    }
    return slot - 1;
}

void Add_Mesh_Triangle(Mesh_Draft& draft, const Vector_Triple& corners,
                       const Shared<const Texture>& texture) {
    // Tested before anything is stored, so a dropped triangle leaves no points behind, and
    // Normalise never gets a zero vector.
    if (Test_Mesh_Degenerate(corners)) return;
    const std::uint32_t normal = Mesh_Hash_Point(draft.normals, Normalise(Face_Normal(corners)));
    append_triangle(draft, corners, {normal, normal, normal}, texture);
}

void Add_Smooth_Mesh_Triangle(Mesh_Draft& draft, const Vector_Triple& corners,
                              const Vector_Triple& unit_normals, const Shared<const Texture>& texture) {
    if (Test_Mesh_Degenerate(corners) || !fits_single_precision(unit_normals)) return;
    const auto like_first = [&](const Vector& normal) {
        return Length_Squared(normal - unit_normals[0]) <= EPSILON;
    };
    // Normals that nearly agree are discarded for the face normal, which makes the triangle flat
    // and stores one normal instead of three.
    if (std::ranges::all_of(unit_normals, like_first)) Add_Mesh_Triangle(draft, corners, texture);
    else append_triangle(draft, corners, hash_points(draft.normals, unit_normals), texture);
}
