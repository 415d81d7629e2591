// Conditionals, loops, declarations, include files, messages and versions.
#include "support/scene_output.h"

TEST(Conditionals, ChooseOneBranch) {
    // A number near enough to zero counts as false, so 1e-9 holds and 1e-11 does not. A skipped
    // branch is still read in tokens: the #end in the string and in the comment close nothing, and
    // nested conditionals are counted. The macro in it stays undeclared, hence 0.
    Expect_Written({
        {"#if (1e-9) #write(Out, 1) #else #write(Out, 2) #end #if (1e-11) #write(Out, 3) #else #write(Out, "
         "4) #end",
         "14"},
        {"#ifdef (Out) #write(Out, 1) #end #ifndef (No) #write(Out, 2) #end #ifdef (box) #write(Out, 3) #end",
         "12"},
        {R"(#if (0) Unknown(1 "#end" /* #end */ #if (1) #else #error "" #end #while (1) #end #macro M() #end
            #switch (1) #case (1) #else #end #default { } #else #write(Out, defined(M)) #end)",
         "0"},
        {"#write(Out, 1 + #if (0) 10 #else 20 #end + 300)", "321"},
    });
}

TEST(Conditionals, SwitchFallsThroughUntilBreak) {
    // A #break inside the #if does not leave the switch, so 1 gives a and then b. For 4, the inner
    // #break ends only the inner switch, and the outer one needs its own. 5 has no #break and
    // falls through into #else, which also takes the unmatched 0 and 6.
    EXPECT_EQ(Written_By(R"(
        #declare I = 0;
        #while (I < 7)
            #switch (I)
                #case (1) #write(Out, "a") #if (1) #break #end
                #case (2) #write(Out, "b") #break
                #range (3, 4) #write(Out, "c") #switch (I) #case (4) #write(Out, "!") #break #end #break
                #case (5) #write(Out, "d")
                #else #write(Out, "e")
            #end
            #write(Out, " ")
            #declare I = I + 1;
        #end)"),
              "e ab b c c! de e ");
}

TEST(Conditionals, LoopsNest) {
    EXPECT_EQ(Written_By(R"(
        #declare I = 0;
        #while (I < 4)
            #declare J = 0;
            #while (J < I) #write(Out, I, J, " ") #declare J = J + 1 #end
            #declare I = I + 1;
        #end)"),
              "10 20 21 30 31 32 ");
}

TEST(Conditionals, MustMatch) {
    // In the case with the open quote, the string swallows the #end after it, so the complaint is
    // about the string.
    Expect_Errors({
        {"#end", "Mis-matched '#end'."},
        {"#switch (1) #end", "Mis-matched '#end'."},
        {"#if (1 + #end 1)", "Mis-matched '#end'."},
        {"#else", "Mis-matched '#else'."},
        {"#if (0) #else #else #end", "Mis-matched '#else'."},
        {"#if (1) #case (1) #end", "Mis-matched '#case' or '#range'."},
        {"#switch (1) sphere", "#switch not followed by #case or #range."},
        {"#if (1)" + ANY_OBJECT, "End of file reached but #end expected."},
        {"#while (0)", "End of file reached but #end expected."},
        {"#if (0) \" #end", "No end quote for string."},
        {"#if 1", "( expected but"},
        {Repeated("#if (1) ", 200), "Too many nested conditionals or macros.\n"},
        {"#pi", "object or directive. expected but float function 'pi'"},
    });
    // The limit lies between this and the case above: 199 open conditionals pass and 200 do not.
    Expect_Written({{Repeated("#if (1) ", 199) + "#write(Out, 1)" + Repeated(" #end", 199), "1"}});
}

TEST(Declarations, StoreBeforeTheNextDirectiveActs) {
    // With no semicolon, a value's end shows only when the next token is read, and that may be a
    // directive or macro that uses the name. B = A + 1 is 6 only if A is stored first. The long
    // chain must likewise not pile up 5000 unfinished declarations. Pick yields an element of a
    // local array, which has to outlast the macro's #end.
    Expect_Written({
        {"#declare A = 5 #declare B = A + 1 #write(Out, B)", "6"},
        {"#macro Show() #write(Out, A) #end #declare A = 5 Show()", "5"},
        {"#declare T = texture { } #ifdef (T) #declare U = T #write(Out, 1) #end", "1"},
        {"#declare A = 1; #declare B = A; #declare A = A + 1; #write(Out, A, B)", "21"},
        {"#macro Pick(I) #local L = array[2] { 3, 4 } L[I] #end #write(Out, Pick(1))", "4"},
        {"#declare A = 1; #undef A #declare A = \"text\" #write(Out, A)", "text"},
        {Repeated("#declare A = 1 ", 5000) + "#write(Out, A)", "1"},
    });
}

TEST(Declarations, HoldEveryKindOfBlock) {
    const std::pair<std::string, std::string> values_and_kinds[] = {
        {"<1,2>", "uv vector"},
        {"<1,2,3,4>", "4d-vector"},
        {"<1,2,3,4,5>", "colour"},
        {"array[1]", "array"},
        {"sphere { 0, 1 }", "object"},
        {"camera { }", "camera"},
        {"transform { scale 2 }", "transform"},
        {"texture { } texture { }", "texture"},
        {"pigment { rgb 1 }", "pigment"},
        {"normal { bumps 1 }", "normal"},
        {"finish { }", "finish"},
        {"color_map { [0 rgb 1] }", "colour map"},
        {"pigment_map { [0 rgb 1] }", "pigment_map"},
        {"normal_map { [0 bumps 1] }", "normal_map"},
        {"slope_map { [0 <0,1>] }", "slope_map"},
        {"texture_map { [0 pigment { rgb 1 }] }", "texture_map"},
        {"density_map { [0 rgb 1] }", "density_map"},
        {"density { rgb 1 }", "density"},
        {"media { }", "media"},
        {"interior { }", "interior"},
        {"material { }", "material"},
        {"fog { distance 1 }", "fog"},
        {"sky_sphere { pigment { rgb 1 } }", "sky_sphere"},
    };
    for (const auto& [value, kind] : values_and_kinds) {
        // Only the last declaration may fail, so the steps before it must pass: B is copied from
        // A, outlives the #undef of A and accepts a second value of its own kind.
        Expect_Errors(
            {{"#declare A = " + value + " #declare B = A #undef A #declare B = " + value + " #declare B = 1;",
              "Attempted to redefine " + kind + " identifier as float identifier."}});
    }
}

TEST(Declarations, RefuseBadTargetsAndValues) {
    // A value ends where its expression does, so 1 < 2 leaves the < over. An unknown name gets one
    // message when it stands alone and another within a sum.
    Expect_Errors({
        {"#declare sphere = 1;", "undeclared identifier expected but sphere found"},
        {"#declare x = 1;", "undeclared identifier expected but vector function 'x'"},
        {"#macro M() #end #declare M = 1;", "undeclared identifier expected but macro identifier found"},
        {"#declare A 1", "= expected but"},
        {"#declare A = ;", "RValue to declare expected but ; found"},
        {"#declare A = B;", "Cannot assign uninitialized identifier.\n"},
        {"#declare A = 1 + A;", "undeclared identifier 'A' found"},
        {"#declare A = 1 < 2;", "object or directive expected but < found"},
        // A semicolon closes only a number or a colour; after any other value it belongs to what follows.
        {"#declare S = sphere { 0, 1 };", "object or directive expected but ; found instead."},
        {"#declare S = \"text\";", "object or directive expected but ; found instead."},
        {"#declare F = finish { } #declare G = F;", "object or directive expected but ; found instead."},
        {"#undef box", "undeclared identifier expected but box found"},
    });
}

TEST(Includes, HaveLocalsOfTheirOwn) {
    const Workspace workspace;
    workspace.write("lib/part.inc", "#local A = \"inner\" #local B = 1; #declare C = 2; #write(Out, A)");
    // The name is put together by concat and found as part.inc in lib. The file's A hides the
    // scene's 7 only while the file is read, B is gone after it, and the declared C remains: 7, 0,
    // 2.
    EXPECT_EQ(Written_By(R"(#declare A = 7; #include concat("pa", "rt") #write(Out, A, defined(B), C))",
                         workspace, "+Llib"),
              "inner702");
}

TEST(Includes, NestNineDeep) {
    const Workspace workspace;
    workspace.write("self.inc", "#declare N = N - 1; #write(Out, N) #if (N) #include \"self\" #end");
    // Each level takes one from N before testing it, so 9 opens the file nine times and 10 would
    // need a tenth.
    EXPECT_EQ(Written_By("#declare N = 9; #include \"self\"", workspace), "876543210");
    EXPECT_THAT(workspace.render("#fopen Out \"o\" write #declare N = 10; #include \"self\"").messages,
                HasSubstr("Too many nested include files.\n"));
}

TEST(Includes, MayLeaveAConditionalOpenButNotALoop) {
    const Workspace workspace;
    workspace.write("if.inc", "#if (0)");
    workspace.write("while.inc", "#while (1)");
    workspace.write("open.inc", "#macro M() #include \"if\" #end");
    workspace.write("end.inc", "#end");
    EXPECT_EQ(Written_By("#include \"if\" #write(Out, 1) #else #write(Out, 2) #end", workspace), "2");
    // A loop has to come back to its start, and so must end in the same file. In the third case
    // the #if from if.inc takes up the #end of the macro, which leaves the macro without one.
    const Scene_Message cases[] = {
        {"#include \"while\" #end", "#while loop didn't end in file where it started."},
        {"#macro M() #include \"end\" #end M()", "Mis-matched '#end'."},
        {"#include \"open\" M()", "End of file reached but #end expected."},
        {"#include ", "Expecting a string after INCLUDE.\n"},
        {"\n#include \"none\"",
         "<----ERROR\n\nscene.kvn:2: error: Cannot open include file none.\nCheck that"},
    };
    for (const auto& [scene, message] : cases) {
        EXPECT_THAT(workspace.render(scene).messages, HasSubstr(message));
    }
}

TEST(Includes, AreReadAfreshOnceTheSceneHasWrittenThem) {
    const std::string scene = R"kvn(
        #fopen F "made.inc" write #write(F, "#macro Old() 5 #end #write(Out, 1)") #fclose F
        #include "made"
        #fopen F "made.inc" write #write(F, "#write(Out, 2)")
        #include "made"
        #write(F, "#write(Out, 3)") #fclose F
        #include "made"
        #write(Out, Old()))kvn";
    // The first include writes 1, the second 2, and the third 2 and 3, as the file was added to in
    // between. The second reads the file while F is still open, so the text must have reached it
    // by then. Old gives 5 even though the file it came from has been overwritten.
    EXPECT_EQ(Written_By(scene), "12235");
}

TEST(Directives, PrintLiterallyOnTheirOwnStreams) {
    const Workspace workspace;
    // Used as a printf format, these texts would lose or change what follows each %.
    workspace.picture(R"(#debug "d%s\n" #render "r%n" #statistics "s%d" #warning "w%%")" + ANY_OBJECT,
                      "Debug_File=d.txt Render_File=r.txt Statistic_File=s.txt Warning_File=w.txt");
    EXPECT_THAT(workspace.read("d.txt"), HasSubstr("d%s\n"));
    EXPECT_THAT(workspace.read("r.txt"), HasSubstr("r%n"));
    EXPECT_THAT(workspace.read("s.txt"), HasSubstr("s%d"));
    EXPECT_THAT(workspace.read("w.txt"), HasSubstr("w%%"));
}

TEST(Versions, DecideWhichOldHabitsAreWarnedOf) {
    struct Habit {
        std::string text, warning, last_silent_version;
    };
    const Habit habits[] = {
        {"#declare A = 1", "require semi-colon ';' at end.", "3.0"},
        {"declare A = 1;", "Should have '#' before 'declare'.", "2.99"},
        {"max_trace_level 3", "'max_trace_level' should be in 'global_settings{...}' statement.", "2.99"},
        {"#undef A", "Attempt to undef unknown identifier", "0"},
    };
    for (const auto& [text, warning, version] : habits) {
        Expect_Messages({{text + ANY_OBJECT, warning}});
        // Under the last silent version the same text must render without the warning it has just
        // drawn.
        const Outcome outcome = Render("version " + version + " " + text + ANY_OBJECT);
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_THAT(outcome.messages, Not(HasSubstr(warning)));
    }
}

TEST(Frames, EachStartFromTheSameStateEvenFromStandardInput) {
    const Workspace workspace;
    // Seen and the version are set last, where only the next frame could notice them. The log is
    // opened to append, since both frames write to it.
    workspace.write("piped.txt", R"(
        #macro Draw() rand(seed(1)) #end
        #fopen Log "log.txt" append
        #declare I = 0;
        #while (I < 2) #write(Log, <clock, clock_delta, Draw(), defined(Seen)>) #declare I = I + 1; #end
        #declare Seen = seed(2);
        #version 3.0;)" + ANY_OBJECT);
    EXPECT_EQ(workspace.shell("cat piped.txt | korvane +I- -F +W1 +H1 +KFF2").exit_code, 0);
    // Each frame writes its vector twice. The random number repeats because each Draw() starts
    // from a new seed(1), and the final 0 shows that Seen did not carry over. A pipe can be read
    // only once, so the second frame depends on text kept from the first.
    EXPECT_EQ(workspace.read("log.txt"), Repeated("<0,1,0.421993,0> ", 2) + Repeated("<1,1,0.421993,0> ", 2));
}
