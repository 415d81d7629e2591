// Macros and arrays.
#include "support/scene_output.h"

namespace {

std::string parameter_list(int count) {
    std::string names = "P1";
    for (int i = 2; i <= count; ++i) names += ", P" + std::to_string(i);
    return "(" + names + ")";
}

}  // namespace

TEST(Macros, StandForTheirText) {
    Expect_Written({
        {"#macro Sum(A, B) A + B #end #write(Out, Sum(1, 2) * 10, Sum(x y))", "21<1,1,0> "},
        {"#macro Fact(N) (#if (N < 2) 1 #else N * Fact(N - 1) #end) #end #write(Out, Fact(6))", "720"},
        {"#macro Twice(A) 2 * A #end #declare R = Twice(Twice(3)); #write(Out, R)", "12"},
        {"#macro Grey(A) rgb A #end #declare C = color Grey(1); #write(Out, (C))", "<1,1,1,0,0> "},
        {"#macro M() #write(Out, 1) #end M() #macro M() #write(Out, 2) #end #M() #undef M #declare M = 1;",
         "12"},
        {"#macro Outer() #macro Inner(Outer) Outer #end #end Outer() #write(Out, Inner(4))", "4"},
        {"#macro Swap(A, B) #write(Out, A, B) #end #declare A = 1; #declare B = 2; Swap(B, A)", "21"},
        {"#macro M" + parameter_list(19) + " P19 #end #write(Out, M(" + Repeated("0,", 18) + "9))", "9"},
        {"#macro Down(N) #if (N > 1) Down(N - 1) #end #end Down(98)", ""},
    });
}

TEST(Macros, KeepLocalsAndShareBareIdentifiers) {
    const std::string bump = "#macro Bump(P) #declare P = P + 1; #end #declare A = 1; ";
    Expect_Written({
        {"#declare A = 1; #macro M() #local A = x; #local L = 1; #declare G = A; #end M() "
         "#write(Out, A, defined(L), G)",
         "10<1,0,0> "},
        {bump + "Bump(A) Bump(A + 0) Bump((A)) #write(Out, A)", "2"},
        {bump + "#macro Relay(Q) Bump(Q) #end Relay(A) #write(Out, A)", "2"},
        {bump + "#declare List = array[2] { 5, 6 } Bump(List[A]) #write(Out, List[0], List[1])", "57"},
        {"#macro Fill(L) #local L[0] = 3; #end #declare List = array[1] Fill(List) #write(Out, List[0])",
         "3"},
        {R"(#macro M(S, C) #declare S = "new" #declare C = rgb 0; #end
            #declare Text = "old" #declare Tint = rgb 1; M(Text, Tint) #write(Out, Text, (Tint).red))",
         "old1"},
    });
}

TEST(Macros, SurviveTheRemovalOfWhatTheyAreUsing) {
    Expect_Written({
        {"#macro M() #undef M #write(Out, 1) #end M() #write(Out, defined(M))", "10"},
        {"#macro M() #macro M() #write(Out, 2) #end #write(Out, 1) #end M() M()", "12"},
        {"#macro M(P) P #end #write(Out, M(#undef M 3))", "3"},
        {"#declare A = 4; #macro M(P) #undef A #declare P = P + 1; #write(Out, P) #end M(A)", "5"},
        {"#declare L = array[1] { 6 } #macro M(P) #declare L = array[9] #write(Out, P) #end M(L[0])", "6"},
        {"#macro Local() #local R = 7; R #end #macro M(P) #local Q = 0; #write(Out, P) #end M(Local())", "7"},
        {"#macro M() #local A = 1 #end M() #write(Out, defined(A))", "0"},
        {"#declare A = 1; #declare A = 1 + #undef A 2; #write(Out, defined(A))", "0"},
        {"#declare L = array[1] #declare L[0] = #undef L 2; #write(Out, defined(L))", "0"},
        {"#declare L = array[2] { 8, 9 } #write(Out, L[#undef L 1])", "9"},
    });
}

TEST(Macros, RefuseBadHeadersAndCalls) {
    Expect_Errors({
        {"#version 3.0; #macro M() #end", "Macros require #version 3.1 but #version 3.00 is set.\n"},
        {"#macro M() #end #version 2; M()", "Macros require #version 3.1 but #version 2.00 is set.\n"},
        {"#declare M = 1; #macro M() #end", "undeclared identifier expected"},
        {"#macro M(1) #end", "identifier or expression. expected"},
        {"#macro M(#macro N() #end) #end", "Cannot nest macro definitions"},
        {"#macro M(#declare X = 1;) #end", "identifier or expression. expected but # found instead."},
        {"#macro M" + parameter_list(20) + " #end", "Too many parameters"},
        {"#macro M(A, B) #end M(1)", "Expected 2 parameters but only 1 found."},
        {"#macro M(A) #end M(1, 2)", ") expected but"},
        {"#macro M(A) #end M(B)",
         "Cannot pass uninitialized identifier as macro parameter.\nInitialize first.\n"},
        {"#macro M() M() #end M()", "Too many nested symbol tables"},
        {"#macro M()", "End of file reached but #end expected."},
    });
}

TEST(Arrays, HoldValuesInRowOrder) {
    const std::string grid = "#declare G = array[2][3] { { 1, 2, 3 }, { 4 5 6 } } ";
    Expect_Written({
        {grid + "#write(Out, G[0][2], G [1]\n[0], G[G[0][0]][1.9999999999], G[0][1.9])", "3462"},
        {grid + "#declare H = G #declare H[0][0] = 9; #write(Out, G[0][0], H[0][0], H[1][2])", "196"},
        {grid + "#macro M() #local G[0][0] = 8; #end M() #write(Out, G[0][0])", "8"},
        {grid + "#declare N = array[2] { G, G } #declare N[1][0][0] = 7; #write(Out, N[0][0][0], N[1][0][0])",
         "17"},
        {R"(#declare S = array[2] { "a", "b" } #write(Out, S[1], S[0]))", "ba"},
        {"#macro Twice(A) 2 * A #end #declare L = array[2][2] { { Twice(1) Twice(2) } #if (1) { 7 "
         "#declare Z = 9; Z } #end } #write(Out, L[0][0], L[0][1], L[1][0], L[1][1])",
         "2479"},
        {"#declare O = array[1] { sphere { 0, 1 } } object { O[0] }", ""},
        {"#declare B = array[100][100][100][10][10] #declare B[99][99][99][9][9] = y; #declare "
         "B[0][0][0][0][0] = x;"
         "#write(Out, B[99][99][99][9][9] + B[0][0][0][0][0])",
         "<1,1,0> "},
    });
}

TEST(Arrays, RefuseBadSizesAndSubscripts) {
    const std::string list = "#declare L = array[2] #declare L[0] = 1; ";
    Expect_Errors({
        {"#declare L = array { 1 }", "[ expected but { found"},
        {"#declare L = array[0.5]", "Array size must be at least 1"},
        {"#declare L = array[1e999 * 0]", "Array size must be at least 1"},
        {"#declare L = array[65536][65536]", "Too many array elements"},
        {"#declare L = array[1][1][1][1][1][1]", "Too many array dimensions"},
        {"#declare L = array[3] { 1, 2 }", "Insufficent number of initializers"},
        {"#declare L = array[1] { 1, 2 }", "No matching } in array,"},
        {"#declare L = array[2] { 1, x }", "Attempted to redefine float identifier as vector identifier."},
        {list + "#declare L[1] = \"a\"", "Attempted to redefine float identifier as string identifier."},
        {list + "#declare A = L[-0.000001];", "Negative subscript"},
        {list + "#declare A = L[2];", "Array subscript out of range"},
        {list + "#declare A = L[1e999 * 0];", "Array subscript out of range"},
        {list + "#declare A = L[1];", "Attempt to access uninitialized array element."},
        {list + "#declare L[L[1]] = 1;", "Attempt to access uninitialized array element."},
        {list + "#declare N = array[2] #declare N[0] = L #declare N[1][0] = 1;",
         "uninitialized array element."},
        {list + "#undef L[0]", "Tried to free undefined symbol"},
        {"#declare N = array[1] #while (1) #declare N[0] = N #end", "Nesting too deep"},
    });
}
