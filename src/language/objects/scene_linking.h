// What happens to a finished top-level object on its way into the scene.
#pragma once

#include "objects/object.h"

// Hands textures and interiors down to the children, lists the lights and works out the derived flags.
void Post_Process_Object(Object_Header& object, const Object_Header* parent = nullptr);

// Adds the object to the scene, or its children where splitting a union helps bounding.
void Link_To_Scene(Object object);

// After the last object: puts the object list and the light list newest first.
void Finish_Scene_Lists();

// False for an object whose bounded_by costs more than it saves and is to be removed.
bool Keeps_Bounds(const Object_Header& object);
