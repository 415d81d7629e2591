// The items translate, rotate, scale, matrix and transform, which nearly every statement takes.
#pragma once

#include <optional>

#include "maths/transform.h"

enum class Transform_Kind { Translate, Rotate, Scale, General };

struct Transform_Item {
    Transform_Kind kind = Transform_Kind::General;
    Vector vector;  // the offset, the degrees or the factors
    Transform_Pair transform;
};

// Nothing, with the token left unread, when no such item starts here.
std::optional<Transform_Item> Accept_Transform_Item();

// The braces and items behind `transform` in a declaration.
Transform_Pair Parse_Transform();
