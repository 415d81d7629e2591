// Carries out what follows a "#".
#pragma once

// Reads the directive's word and acts on it. A token that it leaves given back is the parser's next one.
void Parse_Directive();

// Carries out a "#" or a macro call that was read while directives were off and then given back.
void Carry_Out_Held_Back();
