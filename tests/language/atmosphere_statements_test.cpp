// The messages of the media, fog, rainbow and sky_sphere statements.
#include "support/program.h"

namespace {

const std::string BALL = " sphere { 5 * z, 1 pigment { rgb 1 } }";

// Takes the cases by value and so extends copies of its own. The ball gives each scene an object
// after the statement under test.
std::vector<Scene_Message> with_ball(std::vector<Scene_Message> cases) {
    for (Scene_Message& one : cases) one.scene_text += BALL;
    return cases;
}

TEST(Atmosphere_Statements, RefuseWhatCannotBeRendered) {
    // Several cases sit on a bound or just past it: confidence must lie strictly between 0 and 1,
    // and a falloff of 120 does not fit in an arc of 100. The fog's up vector is along y unless
    // set, so a scale of 0 in y reduces it to zero. The rainbow's -2 * z counts as co-linear with
    // z, whatever its length and sign.
    Expect_Errors(with_ball({
        {"media { intervals 0.9 }", "At least one interval is needed in media."},
        {"media { samples 0, 2 }", "At least one sample per interval is needed in media."},
        {"media { samples 3, 2 }", "Maximum number of samples per interval smaller than minimum number."},
        {"media { confidence 0 }", "Illegal confidence value in media."},
        {"media { confidence 1 }", "Illegal confidence value in media."},
        {"media { scattering { 3, rgb 0.2 eccentricity 0.5 } }", "Eccentricity cannot be used with this"},
        {"fog { fog_type 2 distance 1 scale <1, 0, 1> }", "Fog's up vector is zero."},
        {"rainbow { arc_angle 400 }", "Illegal arc angle in rainbow (Use value from 0 to 360 degrees)."},
        {"rainbow { falloff_angle -1 }", "Illegal falloff angle in rainbow"},
        {"rainbow { falloff_angle 120 arc_angle 100 }",
         "Arc angle is smaller than falloff angle in rainbow."},
        {"rainbow { }", "Rainbow's direction vector is zero."},
        {"rainbow { direction z up 0 }", "Rainbow's up vector is zero."},
        {"rainbow { direction z up -2 * z }", "Rainbow's up and direction vector are co-linear."},
        {"sky_sphere { rotate y }", "Empty sky_sphere statement."},
    }));
}

TEST(Atmosphere_Statements, WarnAndGoOn) {
    // Unlike the errors above, these messages are warnings, and the scene is meant to be read on
    // to the ball.
    Expect_Messages(with_ball({
        {"media { scattering { 7, rgb 1 } }", "Unknown atmospheric scattering type."},
        {"fog { 30 color rgb 1 }", "Should use distance keyword."},
        {"fog { fog_type 3 up 0 }", "Unknown fog type."},
        {"fog { translate 5 }", "A fog's up vector can't be translated."},
        {"sky_sphere { pigment { } }", "Pigment type unspecified or not 1st item."},
    }));
}

}  // namespace
