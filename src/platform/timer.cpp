// The stopwatch runs on the steady clock, which setting the date does not disturb.
#include "platform/timer.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/numbers.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<double, std::ratio<1, 100'000>>;

constexpr long SECONDS_PER_MINUTE = 60;
constexpr long MINUTES_PER_HOUR = 60;

// There is a single stopwatch, so a new start overwrites the measurement before it.
struct Stopwatch {
    Clock::time_point start;
    Clock::time_point stop;
};

Stopwatch stopwatch;

}  // namespace

void Timer_Start() { stopwatch.start = Clock::now(); }

void Timer_Stop() { stopwatch.stop = Clock::now(); }

// Needs a start and then a stop beforehand; 1.5 seconds between them give 150000.
int Timer_Elapsed() { return To_Int(std::round(Ticks(stopwatch.stop - stopwatch.start).count())); }

double Wall_Clock_Seconds() { return static_cast<double>(std::time(nullptr)); }

Time_Parts Split_Time(double seconds) {
    // For 3725.5 seconds this is 62 minutes, which split into 1 hour and 2 minutes; 3725.5 - 3720
    // leaves 5.5 seconds.
    const long minutes = To_Int(seconds / SECONDS_PER_MINUTE);
    return {minutes / MINUTES_PER_HOUR, minutes % MINUTES_PER_HOUR,
            seconds - static_cast<double>(minutes * SECONDS_PER_MINUTE)};
}
