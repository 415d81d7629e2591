// The pigment, normal and finish statements, which make up a texture layer, and the density statement.
#pragma once

#include "texture/texture.h"

// What stands between the braces. Each changes the record it is given; a missing normal is made.
void Parse_Pigment_Body(Pigment& pigment);
void Parse_Normal_Body(Owned<Tnormal>& normal);
Pigment Parse_Density_Body();

// The braces and their contents, after the keyword.
void Parse_Pigment_Block(Pigment& pigment);
void Parse_Normal_Block(Owned<Tnormal>& normal);
void Parse_Finish_Block(Finish& finish);
Pigment Parse_Density_Block();

// Reads one pigment, normal or finish statement, keyword included; false when none comes next.
bool Accept_Layer_Item(Texture_Layer& layer);

// The same for a bare pigment, normal or finish identifier, which replaces that part of the layer.
bool Accept_Layer_Identifier(Texture_Layer& layer);

// A missing normal is made from the default texture's.
Tnormal& Ensure_Normal(Owned<Tnormal>& normal);

// Reads one item of a finish, keyword included; false when none comes next.
bool Accept_Finish_Item(Finish& finish);

// The value behind `refraction`, with the warning that it is not needed.
float Parse_Refraction();
