// The list of settled options that opens the render stream.
#pragma once

void Print_Options();
