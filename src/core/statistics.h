// The event counters behind the statistics report.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using Stat_Counter = std::uint64_t;

// Counts events and tests for a frame in one shared object, frame_stats. Stat names the plain
// events and Test_Stat the tests that also record successes; each enumerator serves as an index
// into its own array in Render_Stats. Code that counts goes through Count, Count_Test or
// Count_Tests, and the type of the enumerator selects the array. Total must stay last in both
// enumerations, since it sets the array sizes.
enum class Stat {
    Number_Of_Pixels,
    Number_Of_Pixels_Supersampled,
    Number_Of_Samples,
    Number_Of_Rays,
    Rays_Saved,
    Reflected_Rays_Traced,
    Refracted_Rays_Traced,
    Transmitted_Rays_Traced,
    Internal_Reflected_Rays_Traced,
    Shadow_Ray_Tests,
    Shadow_Rays_Succeeded,
    Shadow_Cache_Hits,
    Media_Intervals,
    Media_Samples,
    Calls_To_Noise,
    Calls_To_DNoise,
    Polynomial_Roots_Tested,
    Polynomial_Roots_Eliminated,
    Istack_Overflows,
    Total  // not a counter: the number of them
};

// Tests whose successes are counted too.
enum class Test_Stat {
    Bounding_Object_Tests,
    Clipping_Object_Tests,
    Bounding_Box_Tests,
    Vista_Buffer_Tests,
    Light_Buffer_Tests,
    Bicubic_Patch_Tests,
    Blob_Tests,
    Blob_Component_Tests,
    Blob_Bound_Tests,
    Box_Tests,
    Cone_Cylinder_Tests,
    CSG_Intersection_Tests,
    CSG_Merge_Tests,
    CSG_Union_Tests,
    Disc_Tests,
    Fractal_Tests,
    Height_Field_Tests,
    Height_Field_Box_Tests,
    Height_Field_Triangle_Tests,
    Height_Field_Block_Tests,
    Height_Field_Cell_Tests,
    Lathe_Tests,
    Lathe_Bound_Tests,
    Mesh_Tests,
    Plane_Tests,
    Poly_Tests,
    Polygon_Tests,
    Prism_Tests,
    Prism_Bound_Tests,
    Quadric_Tests,
    Sor_Tests,
    Sor_Bound_Tests,
    Sphere_Tests,
    Superellipsoid_Tests,
    Torus_Tests,
    Torus_Bound_Tests,
    Triangle_Tests,
    TrueType_Tests,
    Total  // not a counter: the number of them
};

// Count_Test keeps `succeeded` from exceeding `tests`, as it raises both in one call.
struct Test_Counters {
    Stat_Counter tests = 0;
    Stat_Counter succeeded = 0;
};

struct Render_Stats {
    // The braces zero every counter, so assigning a fresh Render_Stats resets them all. Total
    // itself is one past the last valid index.
    std::array<Stat_Counter, static_cast<std::size_t>(Stat::Total)> events{};
    std::array<Test_Counters, static_cast<std::size_t>(Test_Stat::Total)> tests{};

    Stat_Counter& operator[](Stat stat) { return events[static_cast<std::size_t>(stat)]; }
    // Reading through a const object gives a copy, so only a non-const one can be counted into.
    Stat_Counter operator[](Stat stat) const { return events[static_cast<std::size_t>(stat)]; }
    Test_Counters& operator[](Test_Stat stat) { return tests[static_cast<std::size_t>(stat)]; }
    Test_Counters operator[](Test_Stat stat) const { return tests[static_cast<std::size_t>(stat)]; }
};

// Being inline, this is a single object for all files that include the header. The increments are
// plain, neither atomic nor locked.
inline Render_Stats frame_stats;

inline void Count(Stat stat) { ++frame_stats[stat]; }

// Counts one test and hands its outcome on: `return Count_Test(Test_Stat::Box_Tests, found);`.
inline bool Count_Test(Test_Stat stat, bool succeeded) {
    ++frame_stats[stat].tests;
    // The bool adds 1 or 0, which avoids a branch.
    frame_stats[stat].succeeded += succeeded;
    return succeeded;
}

// Adds a batch in one step: 8 tests with 3 successes leave the same figures as eight Count_Test
// calls of which three pass true. The caller must keep `succeeded` within `tests`.
inline void Count_Tests(Test_Stat stat, Stat_Counter tests, Stat_Counter succeeded) {
    frame_stats[stat].tests += tests;
    frame_stats[stat].succeeded += succeeded;
}
