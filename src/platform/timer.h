// Wall-clock time: a fine stopwatch for the histogram, and the whole seconds that the reports show.
#pragma once

void Timer_Start();
void Timer_Stop();

// From start to stop, rounded to units of 10 microseconds.
int Timer_Elapsed();

// The calendar time in whole seconds.
double Wall_Clock_Seconds();

// When the tracing of the current frame began, by Wall_Clock_Seconds.
inline double trace_start_time = 0;

struct Time_Parts {
    long hours = 0;
    long minutes = 0;
    double seconds = 0;
};

Time_Parts Split_Time(double seconds);
