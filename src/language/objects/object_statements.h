// Object statements: which keyword starts which shape, and the modifiers that all of them take.
#pragma once

#include "objects/object.h"

// Nothing, with the token left unread, when no object starts here.
Object Parse_Object();

// Where an object must come next.
Object Expect_Object();

// Reads up to and including the closing brace of the object's statement.
void Parse_Object_Modifiers(Object_Header& object);

// Reads one translate, rotate, scale, matrix or transform item; false when none comes next.
bool Accept_Object_Transform(Object_Header& object);

// For a shape that needs no set-up after its modifiers.
inline Object With_Modifiers(Object object) {
    Parse_Object_Modifiers(*object);
    return object;
}
