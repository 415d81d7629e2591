// A line whose counter is zero is mostly left out.
#include "frame/statistics_report.h"

#include <cinttypes>

#include "core/messages.h"
#include "core/options.h"
#include "platform/timer.h"
#include "render/radiosity/radiosity.h"
#include "render/trace.h"

namespace {

// The smallest count with 16 digits. From here on Format_Counter switches to millions.
constexpr Stat_Counter FIRST_OVERLONG_COUNT = 1'000'000'000'000'000;
constexpr Stat_Counter MILLION = 1'000'000;

// The statistic is looked up by its own value, so the order of the rows only decides the order of
// the printed lines and need not follow the enumeration.
struct Test_Row {
    Test_Stat stat;
    const char* label;
};

constexpr Test_Row TEST_ROWS[] = {
    {Test_Stat::Bicubic_Patch_Tests, "Bezier Patch"},
    {Test_Stat::Blob_Tests, "Blob"},
    {Test_Stat::Blob_Component_Tests, "Blob Component"},
    {Test_Stat::Blob_Bound_Tests, "Blob Bound"},
    {Test_Stat::Box_Tests, "Box"},
    {Test_Stat::Cone_Cylinder_Tests, "Cone/Cylinder"},
    {Test_Stat::CSG_Intersection_Tests, "CSG Intersection"},
    {Test_Stat::CSG_Merge_Tests, "CSG Merge"},
    {Test_Stat::CSG_Union_Tests, "CSG Union"},
    {Test_Stat::Disc_Tests, "Disc"},
    {Test_Stat::Fractal_Tests, "Fractal"},
    {Test_Stat::Height_Field_Tests, "Height Field"},
    {Test_Stat::Height_Field_Box_Tests, "Height Field Box"},
    {Test_Stat::Height_Field_Triangle_Tests, "Height Field Triangle"},
    {Test_Stat::Height_Field_Block_Tests, "Height Field Block"},
    {Test_Stat::Height_Field_Cell_Tests, "Height Field Cell"},
    {Test_Stat::Lathe_Tests, "Lathe"},
    {Test_Stat::Lathe_Bound_Tests, "Lathe Bound"},
    {Test_Stat::Mesh_Tests, "Mesh"},
    {Test_Stat::Plane_Tests, "Plane"},
    {Test_Stat::Polygon_Tests, "Polygon"},
    {Test_Stat::Prism_Tests, "Prism"},
    {Test_Stat::Prism_Bound_Tests, "Prism Bound"},
    {Test_Stat::Quadric_Tests, "Quadric"},
    {Test_Stat::Poly_Tests, "Quartic/Poly"},
    {Test_Stat::Sphere_Tests, "Sphere"},
    {Test_Stat::Superellipsoid_Tests, "Superellipsoid"},
    {Test_Stat::Sor_Tests, "Surface of Revolution"},
    {Test_Stat::Sor_Bound_Tests, "Surface of Rev. Bound"},
    {Test_Stat::Torus_Tests, "Torus"},
    {Test_Stat::Torus_Bound_Tests, "Torus Bound"},
    {Test_Stat::Triangle_Tests, "Triangle"},
    {Test_Stat::TrueType_Tests, "True Type Font"},
    {Test_Stat::Bounding_Object_Tests, "Bounding Object"},
    {Test_Stat::Clipping_Object_Tests, "Clipping Object"},
    {Test_Stat::Bounding_Box_Tests, "Bounding Box"},
    {Test_Stat::Light_Buffer_Tests, "Light Buffer"},
    {Test_Stat::Vista_Buffer_Tests, "Vista Buffer"},
};
// Fails the build when a statistic is added without a row. It compares only the counts, so a row
// entered twice in place of another would go unnoticed.
static_assert(std::size(TEST_ROWS) == static_cast<std::size_t>(Test_Stat::Total));

// Does not guard against a `whole` of zero, which would print as "inf" or "nan"; the callers rule
// that out first.
double ratio(Stat_Counter part, Stat_Counter whole) {
    return static_cast<double>(part) / static_cast<double>(whole);
}

void print_rule() {
    Statistics_Message("----------------------------------------------------------------------------\n");
}

// With the default ending the line stays open, so that the next figure can follow on it. The last
// one on a line has to bring the newline.
void print_counter(const char* label, Stat_Counter counter, const char* ending = "") {
    Statistics_Message("%s%s%s", label, Format_Counter(counter).c_str(), ending);
}

void print_heading(const Render_Stats& stats) {
    // The cast makes the product a Stat_Counter: 50000 x 50000 is 2,500,000,000, more than a
    // 32-bit int holds. At 320 x 200 a count of 63,999 pixels is still reported as partial.
    const bool partial =
        stats[Stat::Number_Of_Pixels] < static_cast<Stat_Counter>(options.width) * options.height;
    Statistics_Message("\n%s Statistics%s, Resolution %d x %d\n", options.input_file_name.c_str(),
                       partial ? " (Partial Image Rendered)" : "", options.width, options.height);
}

void print_pixels_and_rays(const Render_Stats& stats) {
    const Stat_Counter pixels = stats[Stat::Number_Of_Pixels];
    const Stat_Counter samples = stats[Stat::Number_Of_Samples];
    // A report can come before the first pixel is done, and then a dash replaces the quotient.
    // Otherwise 96,000 samples for 64,000 pixels give 1.50. The temporary string lives until the
    // call is over, so its c_str() stays valid.
    Statistics_Message("Pixels: %15" PRIu64 "   Samples: %15" PRIu64 "   Smpls/Pxl: %s\n", pixels, samples,
                       pixels == 0 ? "-" : Format("%.2f", ratio(samples, pixels)).c_str());
    // The two ray counts and the level below share one line, which the level's message ends.
    print_counter("Rays:    ", stats[Stat::Number_Of_Rays]);
    print_counter("   Saved:    ", stats[Stat::Rays_Saved]);
    Statistics_Message("   Max Level: %d/%d\n", Highest_Trace_Level, run_record.max_trace_level);
}

void print_intersection_tests(const Render_Stats& stats) {
    Statistics_Message("Ray->Shape Intersection          Tests       Succeeded  Percentage\n");
    print_rule();
    for (const auto& [stat, label] : TEST_ROWS) {
        const auto [tests, succeeded] = stats[stat];
        // Besides keeping the table short, this protects the division below.
        if (tests == 0) continue;
        // The factor of 100 is applied to the integer before the division: 30 hits in 120 tests
        // give 3000 / 120 = 25.00.
        Statistics_Message("%-22s  %s  %s  %8.2f\n", label, Format_Counter(tests).c_str(),
                           Format_Counter(succeeded).c_str(), ratio(100 * succeeded, tests));
    }
}

void print_roots_and_noise(const Render_Stats& stats) {
    if (stats[Stat::Polynomial_Roots_Tested] != 0) {
        print_counter("Roots tested:       ", stats[Stat::Polynomial_Roots_Tested]);
        print_counter("   eliminated:      ", stats[Stat::Polynomial_Roots_Eliminated], "\n");
    }
    // These two are printed even when they are zero, unlike the roots above.
    print_counter("Calls to Noise:     ", stats[Stat::Calls_To_Noise]);
    print_counter("   Calls to DNoise: ", stats[Stat::Calls_To_DNoise], "\n");
}

void print_secondary_rays(const Render_Stats& stats) {
    // Tells its caller whether the counter was printed, so that figures which depend on it follow
    // only then.
    const auto print_if_any = [&](const char* label, Stat stat, const char* ending) {
        if (stats[stat] != 0) print_counter(label, stats[stat], ending);
        return stats[stat] != 0;
    };
    if (print_if_any("Media Intervals:    ", Stat::Media_Intervals, "")) {
        print_counter("   Media Samples:   ", stats[Stat::Media_Samples]);
        // The average number of samples per interval: 200 samples in 50 intervals print as (4.00).
        // This also ends the line that the two counters left open.
        Statistics_Message(" (%4.2f)\n", ratio(stats[Stat::Media_Samples], stats[Stat::Media_Intervals]));
    }
    if (print_if_any("Shadow Ray Tests:   ", Stat::Shadow_Ray_Tests, "")) {
        print_counter("   Succeeded:       ", stats[Stat::Shadow_Rays_Succeeded], "\n");
    }
    if (print_if_any("Reflected Rays:     ", Stat::Reflected_Rays_Traced, "")) {
        print_if_any("   Total Internal:  ", Stat::Internal_Reflected_Rays_Traced, "");
        // The newline is separate because the count of total internal reflections before it may be
        // left out.
        Statistics_Message("\n");
    }
    print_if_any("Refracted Rays:     ", Stat::Refracted_Rays_Traced, "\n");
    print_if_any("Transmitted Rays:   ", Stat::Transmitted_Rays_Traced, "\n");
    print_if_any("I-Stack overflows:  ", Stat::Istack_Overflows, "\n");
}

void print_radiosity() {
    // These counts come from a global and not from the Render_Stats being reported, so they are
    // the same whichever statistics the caller passes in.
    const auto [calculated, reused] = radiosity_counts;
    // With both at zero the section vanishes along with its rule, and the division below is never
    // by zero.
    if (calculated == 0 && reused == 0) return;
    print_rule();
    // The share of all samples that had to be calculated: 250 calculated and 750 reused give 25.00
    // percent.
    Statistics_Message("Radiosity samples calculated:  %9ld (%.2f percent)\n", calculated,
                       ratio(100 * calculated, calculated + reused));
    Statistics_Message("Radiosity samples reused:      %9ld\n", reused);
}

void print_memory() {
    const Mem_Stats& memory = Get_Mem_Stats();
    print_counter("Smallest Alloc:     ", memory.smallest, " bytes");
    print_counter("   Largest:   ", memory.largest, "\n");
    print_counter("Peak memory used:   ", memory.peak, " bytes\n");
}

void print_time(const char* label, double seconds) {
    // Only an exact zero is left out; a very short time still gets its line.
    if (seconds == 0) return;
    const Time_Parts parts = Split_Time(seconds);
    // The cast cuts off the fraction in the last figure, so 3725.9 is shown there as 3725 seconds.
    Statistics_Message("%s  %3ld hours %2ld minutes %5.1f seconds (%ld seconds)\n", label, parts.hours,
                       parts.minutes, parts.seconds, static_cast<long>(seconds));
}

void print_animation_times() {
    // Prevents a division by zero. Skipped frames are included in this count, so they lower the
    // averages per frame: 250 seconds of tracing over 10 frames, 5 of them skipped, give 25 and
    // not 50.
    if (run_record.frames == 0) return;
    const auto frames = static_cast<double>(run_record.frames);
    const auto [parse, trace] = run_record.total;
    print_time("Time For Parse/Frame:", parse / frames);
    print_time("Time For Parse Total:", parse);
    print_time("Time For Trace/Frame:", trace / frames);
    print_time("Time For Trace Total:", trace);
    print_time("          Total Time:", parse + trace);
}

void print_still_times() {
    // A copy, so replacing the trace time below leaves the record as it is.
    auto [parse, trace] = run_record.frame;
    // While the frame is still being traced, the time is measured from its start up to now instead
    // of being taken from the record.
    if (Current_Stage == Stage::Rendering) trace = Wall_Clock_Seconds() - trace_start_time;
    print_time("Time For Parse:", parse);
    print_time("Time For Trace:", trace);
    print_time("    Total Time:", parse + trace);
}

}  // namespace

// Adds to what `total` already holds, so a frame must be passed only once and a new total has to
// start at zero.
void Sum_Statistics(Render_Stats& total, const Render_Stats& frame) {
    for (std::size_t i = 0; i < total.events.size(); ++i) total.events[i] += frame.events[i];
    for (std::size_t i = 0; i < total.tests.size(); ++i) {
        total.tests[i].tests += frame.tests[i].tests;
        total.tests[i].succeeded += frame.tests[i].succeeded;
    }
}

std::string Format_Counter(Stat_Counter counter) {
    // Both forms are padded to 14 characters, the second counting its "m". The division drops the
    // remainder: 1,000,000,000,999,999 is shown as 1000000000m.
    if (counter >= FIRST_OVERLONG_COUNT) return Format("%13" PRIu64 "m", counter / MILLION);
    return Format("%14" PRIu64, counter);
}

void Print_Statistics(const Render_Stats& stats) {
    // These four take the same argument and are each followed by a rule, so a section with that
    // pattern can be added to the list. The order here is the order in the report.
    for (const auto print_section :
         {print_heading, print_pixels_and_rays, print_intersection_tests, print_roots_and_noise}) {
        print_section(stats);
        print_rule();
    }
    print_secondary_rays(stats);
    // Kept out of the loop because it may print nothing and otherwise brings its own rule in
    // front. The rule after it then closes either this section or the secondary rays.
    print_radiosity();
    print_rule();
    print_memory();
    print_rule();
    // The times come from run_record, not from `stats`. In an animation they are the totals so
    // far, even when the counters above belong to a single frame.
    if (options.animation.active) print_animation_times();
    else print_still_times();
}
