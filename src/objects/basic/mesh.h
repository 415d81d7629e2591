// Many triangles as one object. Copies share the geometry; each has its own transform and textures.
#pragma once

#include "objects/object.h"

struct Mesh_Draft;

extern const Object_Methods Mesh_Methods;

// A draft without triangles is fatal.
Object Create_Mesh(Mesh_Draft draft);

// Does nothing unless the mesh has OBJ_HIERARCHY.
void Mesh_Build_Box_Tree(Object_Header& object);

// The texture of the triangle that was hit, or else that of the mesh.
const Texture* Mesh_Hit_Texture(const Istack_Entry& hit);

// Readies the textures of the triangles for rendering, and sets OBJ_OPAQUE when no texture lets light pass.
void Test_Mesh_Opacity(Object_Header& object);
