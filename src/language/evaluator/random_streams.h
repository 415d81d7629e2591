// The reproducible random numbers of `seed` and `rand`.
#pragma once

// Returns the index of the new stream; they count from 0 in every parse.
int New_Random_Stream(int seed);

// From 0 to 1, both included. An index that no stream has is fatal.
double Next_Random(int index);

void Destroy_Random_Streams();
