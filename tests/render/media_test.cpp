// Media against the physics of absorption, emission and single scattering.
#include <cmath>
#include <regex>

#include "support/program.h"

namespace {

// Parallel rays, all within a hair of the z axis, so that the picture's mean is that of one ray.
const std::string NARROW_VIEW = "camera { orthographic right 1e-4 * x up 1e-4 * y }\n";

// Stands at z = 10, so a ray from the origin passes through 10 units of media before it. Its
// brightness is the given glow whatever the lights do, because diffuse is 0.
std::string wall(double glow) {
    return "plane { -z, -10 pigment { rgb " + std::to_string(glow) + " } finish { ambient 1 diffuse 0 } }\n";
}

// A clear container across the view, from z = 3 to z = 7.
std::string slab(const std::string& media, const std::string& items = "hollow") {
    // The path through it is 4 units long. Media work inside an object only if it is hollow, so a
    // caller that passes other items must repeat that word if it wants the media to show.
    return "box { <-1, -1, 3>, <1, 1, 7> pigment { rgbt 1 } interior { " + media + " } " + items + " }\n";
}

// Media are sampled at random, so one pixel is noisy; the mean of the 256 pixels comes close
// enough to the formula for a tolerance of 0.01.
Pixel mean_seen(const std::string& scene_text, const std::string& switches = "") {
    const Picture picture = Render_Picture(NARROW_VIEW + scene_text, "+W16 +H16 " + switches);
    Pixel mean = {};
    for (const Pixel& pixel : picture.pixels) {
        for (std::size_t channel = 0; channel < mean.size(); ++channel) {
            mean[channel] += pixel[channel] / picture.pixels.size();
        }
    }
    return mean;
}

struct Level_Case {
    std::string scene_text;
    double level;
};

void expect_levels(const std::string& common, const std::vector<Level_Case>& cases) {
    for (const auto& [text, level] : cases) {
        EXPECT_THAT(mean_seen(common + text), Is_Grey(level, 0.01)) << text;
    }
}

TEST(Media, AbsorptionIsExponentialInThePathLength) {
    // Over the 10 units to the wall the channels lose 0.1 * 10 = 1, 2 and 0 in the exponent.
    EXPECT_THAT(mean_seen(wall(1) + "media { absorption <0.1, 0.2, 0> }"),
                Is_Colour({std::exp(-1), std::exp(-2), 1}));
    EXPECT_THAT(mean_seen(wall(1) + slab("media { absorption 1 }"), "+Q8"), Is_Grey(1));
    // The slab gives 0.25 * 4 = 1, and nothing if it is not hollow. Two media in one interior add
    // up: 0.1 * 4 from absorption and 0.3 * 0.5 * 4 from scattering make 1 again. For the declared
    // media, 0.1 and 0.05 over 10 units give 1.5.
    expect_levels(
        wall(1),
        {
            {slab("media { absorption 0.25 }"), std::exp(-1)},
            {slab("media { absorption 0.25 }", ""), 1},
            {slab("media { absorption 0.1 } media { scattering { 1, 0.3 extinction 0.5 } }"), std::exp(-1)},
            {"#declare M = media { absorption 0.1 } media { M } media { M absorption 0.05 }", std::exp(-1.5)},
        });
}

TEST(Media, EmissionGrowsWithThePathLengthAndTheDensity) {
    // The density rises evenly from 0 at z = 0 to 1 at the wall, so its mean on the way is 1/2.
    // Two of them multiply, and the mean of the square is 1/3. Scaled by 2 it reaches only 1/2 at
    // the wall, which gives 1/4. Moved along with the slab to z = 5 to 9, it runs from 0.3 to 0.7
    // and gives 0.1 * 4 * 0.5 = 0.2.
    const std::string ramp = "density { gradient z color_map { [0 rgb 0] [1 rgb 1] } scale 10 }";
    expect_levels(wall(0), {
                               {"media { emission 0.05 }", 0.5},
                               {slab("media { emission 0.1 }"), 0.4},
                               {slab("media { emission 0.5 absorption 0.5 }"), 1 - std::exp(-2)},
                               {"media { emission 0.1 " + ramp + " }", 1.0 / 2},
                               {"media { emission 0.1 " + ramp + ramp + " }", 1.0 / 3},
                               {"media { emission 0.1 " + ramp + " scale 2 }", 1.0 / 4},
                               {slab("media { emission 0.1 " + ramp + " }", "hollow translate 2 * z"), 0.2},
                           });
}

TEST(Media, EachScatteringTypeFollowsItsPhaseFunction) {
    const auto dust = [](const std::string& type, const std::string& items = "") {
        return "media { scattering { " + type + ", 0.01 extinction 0 " + items + " } }";
    };
    // This light shines at right angles to the ray, the next one against it, which tells the types
    // apart by their dependence on the angle.
    const std::string beside = "light_source { 1e5 * x, 1 }";
    const std::string ahead = "light_source { 20 * z, 0.25 }";
    // The light at z = 20 is behind the wall at z = 10, so the wall must cast no shadow. The words
    // go in before its closing brace.
    expect_levels(wall(0).insert(wall(0).rfind('}'), "no_shadow "),
                  {
                      {beside + dust("1"), 0.1},
                      {beside + dust("2"), 0.0597},
                      {beside + dust("3"), 0.0496},
                      {beside + dust("4"), 0.0799},
                      {beside + dust("5", "eccentricity 0.5"), 0.0537},
                      {ahead + dust("2"), 0.1442},
                      {ahead + dust("3"), 0.6320},
                      {ahead + dust("4"), 0.0400},
                      {ahead + dust("5", "eccentricity 0.5"), 0.15},
                  });
}

// The dust turns a tenth of the light per unit of length, so a level is a tenth of the length that is lit.
TEST(Media, GlowsWhereTheLightReachesIt) {
    const auto spot = [](const std::string& from, const std::string& at, const std::string& degrees) {
        // The radius is a hair below the falloff, so the cone has a sharp edge and its lit length
        // on the ray can be worked out exactly.
        return "light_source { " + from + ", 1 spotlight point_at " + at + " tightness 0 radius " + degrees +
               " - 0.01 falloff " + degrees + " }";
    };
    const auto tube = [](const std::string& from, const std::string& at) {
        return "light_source { " + from + ", 1 cylinder point_at " + at + " tightness 0 radius 0 falloff 1 }";
    };
    const std::string dust = "media { scattering { 1, 0.1 extinction 0 } intervals 40 }";
    // The first cone starts 2 above the ray and opens by 45 degrees, so it lights z = 3 to 7,
    // which is 4 units and gives 0.4. In the third case the two cones light 3 to 5 and 4 to 6, and
    // the overlap counts twice. The box shades z = 2 to 5 and leaves 7 of the 10 units.
    expect_levels(wall(0) + dust,
                  {
                      {spot("<0, 2, 5>", "5 * z", "45"), 0.4},
                      {spot("<0, 2, 5>", "<0, 3, 5>", "45"), 0},
                      {spot("<0, 1, 4>", "4 * z", "45") + spot("<0, 1, 5>", "5 * z", "45"), 0.4},
                      {spot("<0, 1, 2>", "2 * z", "45") + spot("<0, 1, 7>", "7 * z", "45"), 0.4},
                      {spot("<0, 1, 2>", "<0, 1, 3>", "45"), 0.7},
                      {spot("<0, 1, 8>", "y", "45"), 0.7},
                      {spot("-z", "z", "10") + "/* along the axis */", 1},
                      {spot("-2 * z", "<0, 0.2, 1>", "10") + "/* through the light */", 1},
                      {spot("<0, -1, 5>", "<0, 0, 6>", "90") + "/* lights all before the light */", 0.6},
                      {spot("<0, -1, 5>", "<0, 0, 5>", "120"), 1},
                      {spot("<0, -1, 5>", "<0, -2, 5>", "120") + "/* and nothing behind it */", 0},
                      {tube("<0, 5, 5>", "5 * z"), 0.2},
                      {tube("<0, 5, 5>", "<0, 6, 5>"), 0},
                      {tube("6 * z", "0"), 0.6},
                      {tube("6 * z", "<0, 3, 2>") + "/* in by the wall, out by the base */", 1.0 / 6},
                      {"light_source { 1e5 * y, 1 } box { <-1, 1, 2>, <1, 2, 5> pigment { rgb 1 } }", 0.7},
                      {"light_source { 1e5 * y, 1 shadowless }", 0},
                      {"light_source { 1e5 * y, 1 media_interaction off }", 0},
                  });
    // A ray that runs on into the sky is sampled where the wide beam lights it, not over all its length.
    expect_levels(dust, {{spot("5 * z", "0", "120"), 0.5}});
}

TEST(Media, CastShadows) {
    // The lamp's light meets the wall at 45 degrees, and sqrt(2) cancels that cosine, so the
    // unshadowed level is 1.
    const std::string lit_wall = "plane { -z, -10 pigment { rgb 1 } finish { ambient 0 diffuse sqrt(2) } }";
    const std::string lamp = "light_source { <10, 0, 0>, 1 }";
    // The sphere's centre is half-way between the lamp and the point seen, so the shadow ray
    // crosses its full diameter of 2, while the eye's ray misses it. Absorption 0.5 * 2 gives 1.
    // The spherical density falls evenly from 1 at the centre to 0 at the rim, which halves the
    // effect of absorption 1 over the same 2 units.
    const auto cloud = [](const std::string& items) {
        return "sphere { 0, 1 hollow pigment { rgbf 1 } interior { media { " + items +
               " } } translate <5, 0, 5> }";
    };
    // Media that fill the whole scene dim the 10 units from wall to eye. The lamp's own path of
    // sqrt(200) units counts only once media_attenuation is on.
    expect_levels(lit_wall,
                  {
                      {lamp + cloud("absorption 0.5"), std::exp(-1)},
                      {lamp + cloud("absorption 1 samples 2, 2 density { spherical }"), std::exp(-1)},
                      {lamp + cloud("emission 1"), 1},
                      {lamp + "media { absorption 0.05 }", std::exp(-0.5)},
                      {"light_source { <10, 0, 0>, 1 media_attenuation on } media { absorption 0.05 }",
                       std::exp(-0.05 * (10 + std::sqrt(200)))},
                  });
}

// The statistics' samples per interval.
double samples_taken(const std::string& items) {
    const std::string messages =
        Render(NARROW_VIEW + wall(0) + "media { emission 0.1 intervals 2 " + items + " }", "+W8 +H8")
            .messages;
    std::smatch found;
    // The pattern also demands the interval count: 64 pixels with 2 intervals each make 128. Any
    // other count gives -1, which no expectation below accepts.
    if (!std::regex_search(messages, found, std::regex(R"(Media Intervals: +128 +Media Samples: +(\d+))"))) {
        return -1;
    }
    return std::stod(found[1]) / 128;
}

TEST(Media, SamplesAgainOnlyWhereSamplesDisagree) {
    const std::string patchy = " variance 1e-9 density { gradient z }";
    // Even media give equal samples, so the minimum is enough however large the maximum is.
    EXPECT_EQ(samples_taken("samples 2, 1e30"), 2);
    EXPECT_EQ(samples_taken("samples 3, 3" + patchy), 3);
    // The gradient makes the samples differ by more than the tiny variance allowed, so sampling
    // goes on up to the maximum of 7.
    EXPECT_EQ(samples_taken("samples 3, 7" + patchy), 7);
    // Samples that agree are enough at any confidence: the thresholds for one and two samples stay above 0.
    EXPECT_EQ(samples_taken("samples 1, 8 confidence 0.99"), 1);
    EXPECT_EQ(samples_taken("samples 1, 2 confidence 0.96"), 1);
    EXPECT_EQ(samples_taken("samples 2, 8 confidence 0.999"), 2);
}

TEST(Media, NeedsAnIntervalForEveryLitAndUnlitPart) {
    const std::string beam = "light_source { <0, 5, 5>, 1 spotlight point_at 5 * z radius 5 falloff 10 }";
    // The beam crosses the middle of the ray and cuts it into an unlit, a lit and another unlit
    // part. Two intervals cannot cover these three, while the three given below can.
    Expect_Errors(
        {{wall(0) + beam + "media { intervals 2 scattering { 1, 0.1 } }", "Too few sampling intervals."}});
    // The ratio shares out intervals between lit and unlit parts. It may not change the result,
    // 0.05 * 10 = 0.5, even for values outside 0 to 1.
    for (const std::string ratio : {"0", "1", "2", "-1e30"}) {
        EXPECT_THAT(mean_seen(wall(0) + beam + "media { intervals 3 emission 0.05 ratio " + ratio + " }"),
                    Is_Grey(0.5));
    }
}

}  // namespace
