// Settings that concern the whole picture.
#include "language/global_settings.h"

#include <cmath>

#include "language/expressions.h"
#include "language/parser.h"
#include "scene/scene_frame.h"
#include "texture/noise.h"

namespace {

// Reads settings into the shared `scene` and `options`. Parse_Global_Settings and parse_radiosity
// each loop over their keywords in any order and stop at the first token they do not know, which
// Close_Brace then has to accept as the closing brace. Values are checked as they are read, before
// they are stored. accept_limit serves both the block and Accept_Loose_Setting, so the two limits
// behave alike inside and outside it.
constexpr double FIRST_GLOBAL_SETTINGS_VERSION = 3.0;

// Gammas closer than this are not worth correcting.
constexpr double GAMMA_TOLERANCE = 0.1;

double parse_positive(const char* what) {
    const double value = Parse_Float();
    // Written as a negated comparison so that a NaN is rejected too; `value <= 0` would let it
    // pass.
    if (!(value > 0)) Fatal_Error("Radiosity %s must be a positive number.", what);
    return value;
}

// Zero is allowed here, unlike in parse_positive, and the caller supplies the whole message.
double parse_not_negative(const char* otherwise) {
    const double value = Parse_Float();
    if (!(value >= 0)) Fatal_Error("%s", otherwise);
    return value;
}

// The number is truncated before the check, so 0.9 counts as 0 and is fatal.
int parse_positive_count(const char* what) {
    const int count = Parse_Int();
    if (count < 1) Fatal_Error("Radiosity %s must be a positive number.", what);
    return count;
}

// The lower bound is checked by parse_positive_count, which leaves the upper one for here.
int parse_sample_count() {
    const int count = parse_positive_count("count");
    if (count > Radiosity_Options::MAX_COUNT) {
        Fatal_Error("Radiosity count can not be more than %d.", Radiosity_Options::MAX_COUNT);
    }
    return count;
}

int parse_nearest_count() {
    const int count = Parse_Int();
    if (count < 1 || count > Radiosity_Options::MAX_NEAREST_COUNT) {
        Fatal_Error("Radiosity nearest count must be a value from 1 to %d.",
                    Radiosity_Options::MAX_NEAREST_COUNT);
    }
    return count;
}

double parse_gray_threshold() {
    const double value = Parse_Float();
    // Clamping changes a value outside the range, so 1.2 becomes 1 and no longer equals itself.
    if (value != Clamp_Unit(value)) Fatal_Error("Radiosity gray threshold must be from 0.0 to 1.0.");
    return value;
}

void parse_radiosity(Radiosity_Options& settings) {
    constexpr auto BAD_DISTANCE = "Radiosity distance maximum must be a positive number.";
    constexpr auto BAD_REUSE = "Radiosity min reuse can not be a negative number.";
    // Set before the block is read, so that even an empty one counts as given. Items that are not
    // mentioned keep the values they had.
    scene.radiosity_settings_given = true;
    Open_Brace();
    while (true) {
        if (Accept(Token::Brightness)) settings.brightness = parse_positive("brightness");
        else if (Accept(Token::Count)) settings.count = parse_sample_count();
        else if (Accept(Token::Distance_Maximum)) {
            settings.distance_maximum = parse_not_negative(BAD_DISTANCE);
        } else if (Accept(Token::Error_Bound)) settings.error_bound = parse_positive("error bound");
        else if (Accept(Token::Gray_Threshold)) settings.gray_threshold = parse_gray_threshold();
        else if (Accept(Token::Low_Error_Factor)) {
            settings.low_error_factor = parse_positive("low error factor");
        } else if (Accept(Token::Minimum_Reuse)) settings.minimum_reuse = parse_not_negative(BAD_REUSE);
        else if (Accept(Token::Nearest_Count)) settings.nearest_count = parse_nearest_count();
        else if (Accept(Token::Recursion_Limit)) {
            settings.recursion_limit = parse_positive_count("recursion limit");
        } else break;
    }
    Close_Brace();
}

void parse_assumed_gamma() {
    const double gamma = Parse_Float();
    // With a display gamma of 2.2, an assumed gamma of 2.2 gives factor 1 and turns correction
    // off. An assumed gamma of 1 gives 1 / 2.2, about 0.45, and turns it on.
    const bool as_displayed = std::abs(gamma - options.display_gamma) < GAMMA_TOLERANCE;
    options.gamma_factor = as_displayed ? 1 : gamma / options.display_gamma;
    options.flags.set(Option::Gamma_Correction, !as_displayed);
}

void parse_grey_16() {
    // The bare keyword counts as 1 and switches the mode on. A value of 0 returns here and leaves
    // the flag and the palette as they were.
    if (!(Parse_Optional_Float(1) > EPSILON)) return;
    options.flags.set(Option::Grey_16);
    options.palette = GREY_PALETTE;
}

void parse_number_of_waves() {
    const int count = Parse_Int();
    // Parse_Int truncates, so 0.5 also arrives as 0 and is raised to 1 with the warning.
    if (count == 0) Parse_Warning(0, "Illegal Value: Number_Of_Waves = 0. Changed to 1.");
    Set_Number_Of_Waves(count == 0 ? 1 : count);
}

void parse_max_intersections() {
    const int count = Parse_Int();
    // Checked before the assignment, so a bad count never reaches Max_Intersections.
    if (count < 1) Fatal_Error("Illegal Value: max_intersections must be at least 1.");
    Max_Intersections = count;
}

// Returns false without having taken a token, so the caller can go on to try something else.
bool accept_limit() {
    if (Accept(Token::Max_Trace_Level)) scene.max_trace_level = Parse_Int();
    else if (Accept(Token::Max_Intersections)) parse_max_intersections();
    else return false;
    return true;
}

void Global_Setting_Warning(Token keyword) {
    // Scenes in a language before 3.0 may write these settings outside the block without a
    // warning.
    if (options.language_version < FIRST_GLOBAL_SETTINGS_VERSION) return;
    Parse_Warning(0, "'%s' should be in 'global_settings{...}' statement.", Token_Text(keyword));
}

}  // namespace

void Parse_Global_Settings() {
    Open_Brace();
    while (true) {
        if (Accept(Token::Adc_Bailout)) scene.adc_bailout = Parse_Float();
        else if (Accept(Token::Ambient_Light)) scene.ambient_light = Parse_Colour();
        else if (Accept(Token::Assumed_Gamma)) parse_assumed_gamma();
        else if (Accept(Token::Hf_Gray_16)) parse_grey_16();
        else if (Accept(Token::Irid_Wavelength)) scene.irid_wavelength = Parse_Colour();
        else if (Accept(Token::Number_Of_Waves)) parse_number_of_waves();
        else if (Accept(Token::Radiosity)) parse_radiosity(options.radiosity);
        else if (!accept_limit()) break;
    }
    Close_Brace();
}

bool Accept_Loose_Setting() {
    // Peeking leaves the keyword in place, because accept_limit has to take it itself after the
    // warning.
    const Token next = Peek();
    if (next == Token::Max_Trace_Level || next == Token::Max_Intersections) Global_Setting_Warning(next);
    return accept_limit();
}
