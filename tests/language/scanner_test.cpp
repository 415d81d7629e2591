// The lexical rules, and how errors and progress are shown.
#include "support/scene_output.h"

TEST(Scanner, ReadsNumbersStringsAndComments) {
    Expect_Written({
        {"#write(Out, <.5 2. 1e3 25E-2>, <1.2.3>, <1e+ 7>)", "<0.5,2,1000,0.25> <1.2,0.3> <1,7> "},
        {R"(#write(Out, 1e999, " ", 1e-999, " ", 123456789012345678901234567890))", "inf 0 1.23457e+29"},
        {"#write(Out, str(0.3, 0, 20), str(0.1234567890123456789, 21, 18))",
         "0.29999999999999998890 0.123456789012345677"},
        {R"(#write(Out, "a\"b", strlen("\\"), strlen("\n"), "/*//"))", "a\"b12/*//"},
        {"#write(Out, 1 /* a /* b */ c */ + // d */\n 2 /**/ / 2)", "2"},
        {"#write(Out,\t1\r\f+\x1a" + std::string(1, '\0') + "2)", "3"},
        {"#declare Sphere = 1; #declare _a1 = 2; #declare _A1 = 3; #write(Out, Sphere, _a1, _A1)", "123"},
        {"#write(Out, strlen(\"" + std::string(126, 'a') + "\"))", "126"},
    });
}

TEST(Scanner, KeepsThousandsOfNamesApart) {
    std::string scene;
    std::string sum = "0";
    for (int i = 1; i <= 5000; ++i) {
        scene += "#declare N" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
        sum += "+N" + std::to_string(i);
    }
    EXPECT_EQ(Written_By(scene + "#write(Out, str(" + sum + ", 0, 0))"), "12502500");
}

TEST(Scanner, RefusesBrokenText) {
    Expect_Errors({
        {"\n\n\xe9", "scene.kvn:3: error: Illegal character in input file, value is e9.\n"},
        {"#debug \"" + std::string(127, 'a') + "\"", "String too long."},
        {std::string(127, 'a'), "String too long."},
        {std::string(127, '1'), "String too long."},
        {"#debug \"abc\\\ndef\"", "Unterminated string literal."},
        {"\n#debug \"abc\n\n", "scene.kvn:2: error: No end quote for string."},
        {"\n/* a /* b */\n\n", "scene.kvn:2: error: No */ closing comment found."},
        {"// nothing, not even a line feed", "scene.kvn:1: error: No objects in scene."},
    });
}

TEST(ErrorMessages, EchoTheLastFiveLinesUpToTheMistake) {
    // The body of M is "#"; each call, and each pass of a loop from its condition on, is echoed as it is
    // read.
    const std::string calls = Repeated("M()", 20);
    const std::string echoed_calls = Repeated("M()#", 20);
    const std::string loop_body = Repeated("M()", 11) + " #declare I = I + 1; #end";
    const std::string echoed_pass = " (I < 3) " + Repeated("M()#", 11) + " #declare I = I + 1; #end";
    // Echo lines hold 181 characters, so this one line takes three.
    const std::string long_line = Repeated("M()#", 100);
    const Scene_Message cases[] = {
        {"// one\n// two %s\n/* three\nfour */\n\nsphere { 0, 1 pigmnt { rgb 1 } }\n",
         "// two %s\n/* three\nfour */\n\nsphere { 0, 1 pigmnt <----ERROR\n\n"
         "scene.kvn:6: error: No matching } in sphere, undeclared identifier 'pigmnt' found instead.\n"},
        {"#macro M()#end\n// one\n" + calls + "\n" + calls + "\n// four\nsphere { 0, 1 pigmnt { rgb 1 } }\n",
         "// one\n" + echoed_calls + "\n" + echoed_calls +
             "\n// four\nsphere { 0, 1 pigmnt <----ERROR\n\n"
             "scene.kvn:6: error: No matching }"},
        {"#macro M()#end\n#declare I = 0;\n// one\n#while (I < 3) " + loop_body +
             "\nsphere { 0, 1 pigmnt { rgb 1 } }\n",
         "#declare I = 0;\n// one\n#while" + Repeated(echoed_pass, 3) + " (I < 3) " + loop_body +
             "\nsphere { 0, 1 pigmnt <----ERROR\n\nscene.kvn:5: error: No matching }"},
        {"#macro M()#end\n" + Repeated("M()", 100) + "\n// a\n// b\nsphere { 0, 1 pigmnt { rgb 1 } }\n",
         long_line.substr(181) +
             "\n// a\n// b\nsphere { 0, 1 pigmnt <----ERROR\n\nscene.kvn:5: error: No matching }"},
    };
    for (const auto& [scene_text, shown] : cases) {
        const Outcome outcome = Render(scene_text);
        EXPECT_EQ(outcome.exit_code, 1);
        // The echo follows the progress heading at once, which pins where it starts.
        EXPECT_THAT(outcome.messages, HasSubstr("Parsing..." + shown));
    }
}

TEST(ErrorMessages, NameWhatWasFoundInstead) {
    Expect_Errors({
        {"sphere <0,0,0>", "Missing { after sphere,  < found instead.\n"},
        {"background 1", "Missing { after background,  float function 'float constant' found instead.\n"},
        {"union {\n sphere { 0, 1 }\n\n",
         "sphere { 0, 1 } <----ERROR\n\nscene.kvn:2: error: No matching } in union, End of File found "
         "instead.\n"},
        {"pi", "object or directive expected but float function 'pi' found instead.\n"},
        {"x", " vector function 'x' found instead.\n"},
        {"rgb", " color keyword 'rgb' found instead.\n"},
        {"colour", "expected but color found instead.\n"},
    });
}

TEST(ErrorMessages, PointIntoTheIncludeFile) {
    struct Case {
        std::string included, scene_text, message;
    };
    const Case cases[] = {
        {"// parts\n#macro Ball(R)\n  sphere { 0, Rr }\n#end\n", "#include \"parts\"\nBall(1)\n",
         "Ball(1)\n  sphere { 0, Rr <----ERROR\n\nparts.inc:3: error: numeric"},
        // The tag stands behind the last text, though the scene went on to its own end.
        {"sphere { 0, 1\n  pigment { rgb 1 }\n\n", "#declare A = 1;\n#include \"parts\"\n\n",
         "#include \"parts\"\nsphere { 0, 1\n  pigment { rgb 1 } <----ERROR\n\n"
         "parts.inc:2: error: No matching } in sphere, End of File"},
    };
    for (const auto& [included, scene_text, message] : cases) {
        const Workspace workspace;
        workspace.write("parts.inc", included);
        const Outcome outcome = workspace.render(scene_text);
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_THAT(outcome.messages, HasSubstr(message));
    }
}

TEST(ErrorMessages, CountLinesThroughLoopsMacrosAndIncludes) {
    const Workspace workspace;
    workspace.write("lines.inc", "\n\n\n#macro M()\n\n#end");
    const Outcome outcome = workspace.render(
        "#include \"lines\"\n#declare I = 0;\n#while (I < 3)\nM()\n#declare I = I + 1;\n#end\n#error "
        "\"stop\"");
    EXPECT_THAT(outcome.messages,
                HasSubstr("\"stop\" <----ERROR\n\nscene.kvn:7: error: User error directive hit."));
}

TEST(Progress, IsOneDotForEachThousandTokens) {
    // Four tokens for the light and three for each background.
    const Outcome outcome = Render(ANY_OBJECT + Repeated("background{}", 1001 * 50), "+W1 +H1");
    EXPECT_THAT(outcome.messages,
                HasSubstr("Parsing..." + std::string(69, '.') + "\n" + std::string(79, '.') + "\n..\n"));
}

TEST(Nesting, EndsInAnErrorBeforeTheStackRunsOut) {
    const std::pair<std::string, std::string> starts_and_levels[] = {
        {"#declare A = ", "("},
        {"#declare A = ", "-"},
        {"#declare A = ", "<"},
        {"#declare A = ", "vaxis_rotate("},
        {"#declare A = (", "1 ? 1 : "},
        {"#debug ", "concat("},
        {"#declare A = array[1] #declare B = ", "A["},
        {"#macro M(A) #end ", "M("},
        {"", "#declare A = "},
        {"", "#if ("},
        {"", "#include "},
        {"#declare A = ", "array[1] { "},
        {"", "union { "},
        {"", "sphere { 0, 1 clipped_by { "},
        {"", "light_source { 0 looks_like { "},
        {"#declare T = ", "texture { checker "},
        {"#declare T = texture { ", "bozo texture_map { [0 "},
        {"#declare T = pigment { ", "bozo pigment_map { [0 "},
        {"", "#default { "},
        {"", "sphere { 0, 1 material { interior { media { density { #declare A = "},
    };
    for (const auto& [start, level] : starts_and_levels) {
        Expect_Errors({{start + Repeated(level, 20000), "Nesting too deep"}});
    }
}

TEST(Nesting, OfBracesOnlyWarnsAtTwoHundredLevels) {
    const std::string scene = Repeated("object { ", 204) + "sphere { 0, 1 }" + Repeated(" }", 204);
    Expect_Messages({{scene, "Too many nested '{' braces.\n"}, {scene, "Possible '}' brace missmatch."}});
}
