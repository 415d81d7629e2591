// Finds include files and remembers their text.
#include "language/directives/includes.h"

#include <map>

#include "core/files.h"
#include "language/directives/user_files.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/scanner/scanner.h"
#include "language/scanner/tokenizer.h"

namespace {

// Turns the name behind #include into a position at the start of that file's text and makes the
// scanner read from there. Loaded files are kept in known_files, so including a name again needs
// neither a search nor a read.
constexpr int MAX_INCLUDE_DEPTH = 9;

// By the name that the directive gives.
std::map<std::string, Source_Position> known_files;

Source_Position load_include_file(const std::string& name) {
    if (const auto known = known_files.find(name); known != known_files.end()) return known->second;
    const auto found = Locate_File(name, ".inc");
    if (!found) {
        Current_Stage = Stage::Include_Error;
        Fatal_Error("Cannot open include file %s.\n", name.c_str());
    }
    // Flushing comes before loading, so the text holds all that was written so far. Such a file is
    // not remembered, because later writes can change it.
    const bool may_change = Flush_If_Being_Written(found->name);
    Source_Position start = Load_Source_File(found->file.get(), found->name);
    if (!may_change) known_files[name] = start;
    return start;
}

}  // namespace

void Parse_Include() {
    if (!Skip_Spaces()) Fatal_Error("Expecting a string after INCLUDE.\n");
    const std::string name = Parse_String_Expression();
    if (Get_Include_Depth() == MAX_INCLUDE_DEPTH) Fatal_Error("Too many nested include files.\n");
    Enter_Text(Text_Kind::Include_File, load_include_file(name));
}

void Forget_Include_Files() { known_files.clear(); }
