// The chi-square distribution, which tells adaptive sampling when its samples agree well enough.
#pragma once

#include "core/ownership.h"

// The value that a chi-square variable exceeds with the given probability.
double chdtri(double degrees_of_freedom, double probability);

// The variance below which sampling may stop, for each number of samples taken so far.
class Sample_Thresholds {
public:
    Sample_Thresholds() = default;
    Sample_Thresholds(int max_samples, double confidence, double variance);

    // For `samples` from 1 on. Each is worked out on first use, so a generous maximum costs nothing.
    double after(int samples) const {
        if (known.size() < static_cast<std::size_t>(samples)) extend_to(samples);
        return known[samples - 1];
    }

private:
    void extend_to(int samples) const;

    double probability = 1;
    double scale = 0;
    mutable Array<double> known{Mem_Allocator<double>("sample threshold list")};
};
