// The report that follows each frame and each animation, and the figures kept for it.
#pragma once

#include <string>

#include "core/statistics.h"

// In seconds. Parsing includes all the preparation up to the first ray.
struct Phase_Times {
    double parse = 0;
    double trace = 0;
};

struct Run_Record {
    Phase_Times frame;
    Phase_Times total;
    Render_Stats total_stats;  // of the finished frames of an animation
    long frames = 0;           // begun or skipped so far
    int max_trace_level = 0;   // of the last scene, which is gone by the time of its report
};

inline Run_Record run_record;

void Sum_Statistics(Render_Stats& total, const Render_Stats& frame);

// Right-aligned in a column of the report; a count too long for it is given in millions.
std::string Format_Counter(Stat_Counter counter);

void Print_Statistics(const Render_Stats& stats);
