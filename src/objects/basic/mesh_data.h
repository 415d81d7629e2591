// The geometry of a mesh, and the tables in which it is collected triangle by triangle.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "objects/basic/triangle.h"
#include "objects/bbox_tree.h"

// A vertex or a normal. Single precision halves the size of a mesh.
struct Mesh_Point {
    static constexpr auto DESCRIPTION = "mesh data";

    float x;
    float y;
    float z;
};

using Index_Triple = std::array<std::uint32_t, 3>;

struct Mesh_Triangle {
    static constexpr auto DESCRIPTION = "triangle mesh data";
    static constexpr int NO_TEXTURE = -1;

    Index_Triple vertices;
    Index_Triple normals;  // a flat triangle has its face normal three times
    int texture = NO_TEXTURE;
};

// In the mesh's own space.
struct Mesh_Data {
    static constexpr auto DESCRIPTION = "triangle mesh data";

    Array<Mesh_Point> vertices;
    Array<Mesh_Point> normals;
    Array<Mesh_Triangle> triangles;
    BBox bbox = EMPTY_BBOX;
    BBox_Tree tree;  // may be empty
};

inline Vector Widen(const Mesh_Point& p) { return {p.x, p.y, p.z}; }

inline Vector_Triple Look_Up(const Array<Mesh_Point>& table, const Index_Triple& indices) {
    return {Widen(table[indices[0]]), Widen(table[indices[1]]), Widen(table[indices[2]])};
}

// Points in the order of their first use, with a hash table that finds them again.
struct Mesh_Point_Table {
    Array<Mesh_Point> points;
    Array<std::uint32_t> slots;  // 0 or an index + 1; a power of two of them, at most half in use
};

// The index of an equal point, which is appended if there is none yet.
std::uint32_t Mesh_Hash_Point(Mesh_Point_Table& table, const Vector& point);

struct Mesh_Draft {
    using Texture_Indices =
        std::unordered_map<const Texture*, int, std::hash<const Texture*>, std::equal_to<>,
                           Mem_Allocator<std::pair<const Texture* const, int>>>;

    Mesh_Point_Table vertices;
    Mesh_Point_Table normals;
    Array<Mesh_Triangle> triangles;
    Array<Shared<const Texture>> textures;  // held, so that no other texture can take an address over
    Texture_Indices texture_indices;
};

// Both drop a triangle without area; the second also one with a normal that is not finite. `texture` may be
// null.
void Add_Mesh_Triangle(Mesh_Draft& draft, const Vector_Triple& corners, const Shared<const Texture>& texture);
void Add_Smooth_Mesh_Triangle(Mesh_Draft& draft, const Vector_Triple& corners,
                              const Vector_Triple& unit_normals, const Shared<const Texture>& texture);
