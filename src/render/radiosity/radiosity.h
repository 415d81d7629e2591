// Radiosity: the light that reaches a surface from other surfaces, in place of constant ambient light.
#pragma once

#include "core/options.h"
#include "maths/colour.h"
#include "maths/vector.h"
#include "render/trace.h"

// 1, plus one for each gather that the ray being traced is part of.
inline int Radiosity_Trace_Level = 1;

// The estimates of the current frame.
struct Radiosity_Counts {
    long calculated = 0;
    long reused = 0;
};

inline Radiosity_Counts radiosity_counts;

// The newly gathered first-bounce estimates, from which the pre-pass sets the brightness.
struct Ambient_Sum {
    Colour light;
    long count = 0;
};

inline Ambient_Sum Radiosity_Ambient_Sum;

// True for a hit of a primary ray, or of a gather's ray within the recursion limit.
inline bool Radiosity_Wanted() {
    return Is_On(Option::Radiosity) && Radiosity_Trace_Level == Trace_Level &&
           Trace_Level <= options.radiosity.recursion_limit;
}

// The light around a hit. `normal` is unperturbed and faces the ray; `weight` is the estimate's importance.
Colour Compute_Ambient(const Vector& point, const Vector& normal, double weight);

// Both do nothing while radiosity is off. A cache file that cannot be opened is done without.
void Init_Radiosity();
void Deinit_Radiosity();

// Fills the cache from a coarse grid of pixels, in passes of halving block size, and sets the brightness.
void Trace_Radiosity_Preprocess(int start_size, int end_size);
