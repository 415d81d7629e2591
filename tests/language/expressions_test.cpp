// Operators, functions, strings and colours.
#include "support/scene_output.h"

namespace {

struct Expression {
    std::string text;
    std::string value;
};

const std::string NAMES = R"(
    #declare F = 2; #declare UV = <1,2>; #declare V = <1,2,3>; #declare V4 = <1,2,3,4>;
    #declare Tint = rgbft <.5,.25,1,2,3>; #declare S = "abcdef" #declare Grid = array[4][7]
)";

void expect_values(const std::vector<Expression>& cases) {
    std::string scene = NAMES;
    std::string expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        scene += "#write(Out, \"" + std::to_string(i) + ": \", " + cases[i].text + ", \"\\n\")\n";
        expected += std::to_string(i) + ": " + cases[i].value + "\n";
    }
    EXPECT_EQ(Written_By(scene), expected);
}

Scene_Message declaring(const std::string& value, const std::string& message) {
    return {NAMES + "#declare Result = " + value + ";" + ANY_OBJECT, message};
}

Scene_Output colour(const std::string& text, const std::string& channels) {
    return {NAMES + "#declare C = " + text + "; #write(Out, (C))", "<" + channels + "> "};
}

}  // namespace

TEST(Expressions, FollowPrecedenceAndAssociativity) {
    expect_values({
        {"1 + 2 * 3 - 4 / 8", "6.5"},
        {"8 / 4 / 2 - 1 - 1", "-1"},
        {"- - 3 + + -1", "2"},
        {"(1 + 1 = 2)", "1"},
        {"(3 > 2 > 1)", "0"},
        {"(1 | 0 & 0)", "0"},
        {"(0 & 0 | 2 < 3)", "1"},
        {"(0 ? 1 : 0 ? 2 : 3)", "3"},
        {"(1 ? V : 0)", "<1,2,3> "},
        {"<(0.1 + 0.2 = 0.3), (1 != 1 + 1e-11), (1 <= 1), (1 >= 1 + 1e-11)>", "<1,0,1,0> "},
        {"<(!0), (!2), (!1e-11)>", "<1,0,1> "},
        {"-1 / 0", "inf"},
    });
}

TEST(Expressions, MixFloatsAndVectorsOfAnySize) {
    expect_values({
        {"2 * V + V * F", "<4,8,12> "},
        {"V + <1,1>", "<2,3,3> "},
        {"UV + <1,1,1>", "<2,3,1> "},
        {"(V = <1,2,4>)", "<1,1,0> "},
        {"(!<0,3>)", "<1,0> "},
        {"u + 2 * v", "<1,2> "},
        {"V4 + t - z", "<1,2,2,5> "},
        {"(Tint * x)", "<0.5,0,0,0,0> "},
        {"<1 2 3 4 5>.transmit + V4.t + (Tint).green", "9.25"},
        {"-V.y", "-2"},
        {"V * V.z", "<3,6,9> "},
        {"UV * V.z", "<3,6> "},
        {"vlength(V.y) * vlength(2)", "12"},
        {"vdot(UV, 1)", "3"},
    });
}

TEST(Functions, GiveTheirMathematicalValues) {
    expect_values({
        {"<abs(-2), ceil(-1.5), floor(-1.5), int(-2.7), sqrt(2.25)>", "<2,-1,-2,-2,1.5> "},
        {"<div(7, -2), mod(-7, 2), max(1 2), min(1, 2), pow(2, 10)>", "<-3,-1,2,1,1024> "},
        {"<sin(pi / 6), cos(radians(60)), tan(pi / 4), exp(1), log(exp(3))>", "<0.5,0.5,1,2.71828,3> "},
        {"<degrees(asin(.5)), degrees(acos(.5)), degrees(atan2(1, -1)), abs(1 < 2)>", "<30,60,135,1> "},
        {"on + true + yes, off + false + no, version", "303.1"},
        {"vdot(V, <4,5,6>), vcross(V, <4,5,6>), vlength(<2,3,6>)", "32<-3,6,-3> 7"},
        {"vnormalize(<3,0,4>), vnormalize(0)", "<0.6,0,0.8> <0,0,0> "},
        {"(vrotate(V, 90 * z) = <-2,1,3>)", "<1,1,1> "},
        {"(vaxis_rotate(V, 5, 120) = <3,1,2>)", "<1,1,1> "},
        {"vaxis_rotate(V, 0, 30)", "<1,2,3> "},
        {"dimensions(Grid), dimension_size(Grid, 2), dimension_size(Grid, 0), dimension_size(Grid, 3)",
         "2700"},
        {"defined(Grid), defined(Nothing), defined(sphere)", "100"},
        {R"(file_exists("scene.kvn"), file_exists("scene"))", "10"},
        {"int(sqrt(0) * 1e999), str(int(1e30), 11, 0), str(div(-1, 0), 0, 0)", "0 2147483647-2147483648"},
    });
}

TEST(Functions, RandomStreamsAreIndependentAndRepeatable) {
    expect_values({
        {"seed(0), seed(12345), seed(-1)", "012"},
        {"<rand(0), rand(1), rand(0), rand(2)>", "<2.87429e-06,0.466564,0.466564,0.578013> "},
        {"(0 ? rand(0) : 0), (rand(0) = rand(1))", "00"},
    });
}

TEST(Strings, AreBuiltComparedAndEscaped) {
    expect_values({
        {"str(3.14159, 0, 2), str(5, 3, 0), str(-5, -4, 0), str(2, 0, -1)", "3.14  5-0052.000000"},
        {R"(concat(S), concat("-", substr(S, 2, 3), substr(S, 7, 0), chr(65), chr(0)))", "abcdef-bcdA"},
        {R"(strupr("aB1z"), strlwr("Ab1Z"))", "AB1Zab1z"},
        {R"(<asc("A"), asc(""), asc(chr(200)), val("12abc"), val("abc")>)", "<65,0,-56,12,0> "},
        {R"(<(strcmp("a", "b") < 0), strcmp(S, S), (strcmp(chr(200), "b") > 0)>)", "<1,0,1> "},
        {R"("\a\b\f\r\t\v\' \q 100%s \\")", "\a\b\f\r\t\v' \\q 100%s \\"},
        {"strlen(str(1e300, 0, 2)), str(1, -5000, 0)", "304" + std::string(4999, '0') + "1"},
    });
}

TEST(Colours, TakeTheirItemsInOrder) {
    Expect_Written({
        colour("color", "0,0,0,0,0"),
        colour("colour 0.5", "0.5,0.5,0.5,0.5,0.5"),
        colour("color V", "1,2,3,0,0"),
        colour("rgb 1 filter 0.5", "1,1,1,0.5,0"),
        colour("rgbf V4", "1,2,3,4,0"),
        colour("filter 9 rgbt V4", "1,2,3,0,4"),
        colour("red 1 green 2 blue 3 alpha 4 transmit 5", "1,2,3,4,5"),
        colour("Tint * 2 red 7", "7,0.5,2,4,6"),
        colour("rgb F > 1 ? x : y", "1,0,0,0,0"),
        colour("rgb Tint", "0.5,0.25,1,2,3"),
    });
}

TEST(Expressions, WarnAndGoOn) {
    Expect_Messages({
        declaring("1 / 0", "scene.kvn:4: warning: Divide by zero.\n"),
        declaring("rgb V4", "Suspicious expression after rgb."),
        declaring("rgbt Tint", "Suspicious expression after rgbt."),
        declaring("alpha 1", "Keyword ALPHA discontinued. Use FILTER instead."),
    });
}

TEST(Expressions, RefuseWhatHasNoValue) {
    Expect_Errors({
        declaring("1 + *", "numeric expression expected but * found instead."),
        declaring("2 * sinh(1)", "numeric expression expected but sinh found instead."),
        declaring("(1", ") expected but ; found"),
        declaring("(1 ? 2)", ": expected but ) found"),
        declaring("(UV ? 1 : 0)", "Conditional must evaluate to a float."),
        declaring("<1,2,3,4,5,6>", "> expected but"),
        declaring("<1,2,!0>", "> expected but ! found"),
        declaring("UV.z", "Bad operands for period operator."),
        declaring("V.vcross", "x, y, or z expected"),
        declaring("V.rgb", "red, green, blue, filter, or transmit expected"),
        declaring("V.F", "x, y, z or color component expected"),
        declaring("abs(V)", "Float expected but vector or color expression found."),
        declaring("vlength(Tint)", "Vector expected but color expression found."),
        declaring("atan2(0, 1e-11)", "Domain error in atan2\n"),
        declaring("log(0)", "Log of negative number 0.000000\n"),
        declaring("sqrt(-2)", "sqrt of negative number -2.000000\n"),
        declaring("rand(seed(1) + 1)", "Illegal random number generator."),
        declaring("dimensions(V)", "array identifier expected"),
        declaring("strlen(1)", "string expression expected"),
        declaring("chr(256)", "Value 256 cannot be used in chr(...).\n"),
        declaring("substr(S, 5, 3)", "Illegal params in substr(abcdef,5,3).\n"),
        declaring("substr(S, 1e30, 1e30)", "Illegal params in substr("),
        declaring("str(1, -1e30, 0)", "Illegal params in str("),
    });
}

TEST(Expressions, NeedParenthesesBeforeVersionOneAndAHalf) {
    Expect_Written({{"#version 1.0 #write(Out, <1 -2>, (1 - 2))", "<1,-2> -1"},
                    {"#version 1.5 #write(Out, <1 -2, 3>)", "<-1,3> "}});
}
