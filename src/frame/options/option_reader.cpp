// Splits option strings into words, and INI files into sections of such strings.
#include "frame/options/option_reader.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/files.h"
#include "core/messages.h"
#include "core/text.h"
#include "frame/options/option_keywords.h"
#include "frame/options/switches.h"

namespace {

using Text = std::string_view;

// Counted over the whole run, which also stops a file that names itself.
constexpr int MAX_INI_FILE_WORDS = 10;

// A switch whose file name may follow as a word of its own.
struct Name_Switch {
    Text code;
    Text keyword;
    // A name equal to this, whatever its case, is stored as "-".
    Text standard_name;
};

constexpr Name_Switch NAME_SWITCHES[] = {{"I", "Input_File_Name", "stdin"},
                                         {"O", "Output_File_Name", "stdout"}};

struct Reader_State {
    // Set before the command line is read, and handed to Read_Command_Switch along with the switch
    // word.
    bool single_argument = false;
    int ini_file_words = 0;
    const Name_Switch* awaiting_name = nullptr;
    // Names of the includes now being read, outermost first. A name leaves once its file is done.
    std::vector<std::string> open_includes;
};

Reader_State reader;

// Bytes beyond ASCII count as printable, so that names in UTF-8 stay whole.
bool is_printable(char c) { return static_cast<unsigned char>(c) >= ' ' && c != '\x7f'; }

// The zero byte is left out because it ends the text in Read_Option_String; as a separator it
// would be skipped and reading would go on behind it. The cast keeps bytes beyond ASCII from
// comparing as negative.
bool is_separator(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_assignment(char c) { return c == '=' || c == '#'; }
bool is_word_character(char c) { return is_printable(c) && c != ' ' && c != ';' && !is_assignment(c); }
bool is_switch(Text word) { return word.starts_with('+') || word.starts_with('-'); }

// Cuts the front off `rest` and returns it. A count beyond the end, such as the npos of a failed
// find, takes all that is left.
Text take(Text& rest, std::size_t count) {
    const Text taken = rest.substr(0, count);
    rest.remove_prefix(taken.size());
    return taken;
}

Text take_while(Text& rest, bool (*wanted)(char)) {
    return take(rest, std::ranges::find_if_not(rest, wanted) - rest.begin());
}

// The value runs to the comment or the end of the line; "\;" stands for a semicolon and a blank.
std::string read_value(Text rest) {
    std::string value;
    // A control character ends the value too, so the carriage return of a DOS line never gets in.
    // Blanks before a comment do stay: "320 ; wide" gives "320 ".
    while (!rest.empty() && is_printable(rest.front()) && rest.front() != ';') {
        const bool escape = rest.starts_with("\\;");
        value += escape ? "; " : rest.substr(0, 1);
        rest.remove_prefix(escape ? 2 : 1);
    }
    return value;
}

// `word` has already been cut off, so for "Width = 320" `rest` is " = 320" and the setter receives
// "320".
void read_keyword_item(const INI_Keyword& keyword, Text word, Text rest) {
    take_while(rest, is_blank);
    if (rest.empty() || !is_assignment(rest.front())) {
        Fatal_Error("Missing '=' or '#' after %s in option.", std::string(word).c_str());
    }
    rest.remove_prefix(1);
    take_while(rest, is_blank);
    keyword.access.set(read_value(rest));
}

// True when the word was the name that a bare +I or +O left open.
bool read_awaited_name(Text word) {
    const Name_Switch* awaiting = std::exchange(reader.awaiting_name, nullptr);
    // A lone "-" looks like a switch but is accepted as a name; any other switch leaves the name
    // unset and is then read as a switch.
    if (!awaiting || (is_switch(word) && word != "-")) return false;
    Set_INI_Option(awaiting->keyword, Equal_No_Case(word, awaiting->standard_name) ? "-" : word);
    return true;
}

void read_switch(Text word) {
    for (const Name_Switch& name_switch : NAME_SWITCHES) {
        // Only the sign is dropped, so "+I" and "-i" match, while "+Iball" does not and goes whole
        // to Read_Command_Switch.
        if (Equal_No_Case(word.substr(1), name_switch.code)) reader.awaiting_name = &name_switch;
    }
    if (!reader.awaiting_name) Read_Command_Switch(word, reader.single_argument);
}

void read_ini_file_word(Text word) {
    if (++reader.ini_file_words > MAX_INI_FILE_WORDS) {
        Fatal_Error("Bad option syntax or too many nested .INI/.DEF files.");
    }
    // The word is empty when the text stops at a character that is neither separator nor word
    // character, such as 0x7f. Nothing has been consumed then, so carrying on would loop forever.
    if (word.empty() || !Process_INI_File(word)) {
        Fatal_Error("Bad option syntax or error opening .INI/.DEF file '%s'.\n", std::string(word).c_str());
    }
}

// The start of `text`, up to and including the closing bracket.
Text section_name(Text text) {
    const std::size_t bracket = text.find(']');
    return bracket == text.npos ? text : text.substr(0, bracket + 1);
}

// The nameless section is what stands before the first header. False when the section has no line.
bool read_section(Text contents, Text wanted) {
    bool inside = wanted.empty();
    bool found = false;
    while (!contents.empty()) {
        const Text line = take(contents, contents.find('\n'));
        take(contents, 1);
        if (line.starts_with('[')) {
            // A header also closes the section before it. It never equals the empty name, so the
            // nameless section cannot resume, but a named section that occurs twice is read in
            // both places.
            inside = Equal_No_Case(section_name(line), wanted);
        } else if (inside) {
            found = true;
            Read_Option_String(line);
        }
    }
    return found;
}

}  // namespace

void Read_Option_String(std::string_view text) {
    while (true) {
        take_while(text, is_separator);
        if (text.empty() || text.front() == ';' || text.front() == '\0') return;
        if (is_assignment(text.front())) Fatal_Error("'=' or '#' must be preceded by a keyword.");

        const Text word = take_while(text, is_word_character);
        if (read_awaited_name(word)) continue;
        if (const INI_Keyword* keyword = Find_INI_Keyword(word)) {
            // The value claims the rest of the text, which is why a string holds at most one
            // keyword item, and holds it last.
            return read_keyword_item(*keyword, word, text);
        }
        if (is_switch(word)) read_switch(word);
        else read_ini_file_word(word);
    }
}

bool Process_INI_File(std::string_view name) {
    Current_Stage = Stage::INI_File;
    // take() shortens `name`, leaving the bracketed part for the next line: "sizes[small]" gives
    // "sizes" and "[small]". Without a bracket the section is empty and selects the nameless one.
    const std::string file_name(take(name, name.find('[')));
    const std::string section(section_name(name));

    const auto located = Locate_File(file_name, ".ini", If_Missing::Stay_Silent);
    if (!located) return false;
    const auto bytes = Read_Whole_File(located->file.get());
    if (!bytes) Fatal_Error("Error reading .INI file '%s'.\n", located->name.c_str());

    if (!read_section(std::string(bytes->begin(), bytes->end()), section)) {
        // A section that was not found only warns, and the call still returns true; false is kept
        // for a file that could not be located.
        Warning_Message(0, "Never found section %s in file %s.\n", section.c_str(), file_name.c_str());
    }
    return true;
}

void Include_INI_File(std::string_view name) {
    const std::string include(name);
    // Names are compared as given, section included, so "sizes[a]" may include "sizes[b]". An
    // include that has finished may be named again.
    if (std::ranges::count(reader.open_includes, include) != 0) {
        Fatal_Error("Include_Ini='%s' includes itself.\n", include.c_str());
    }
    reader.open_includes.push_back(include);
    if (!Process_INI_File(include)) Fatal_Error("Could not open Include_Ini='%s'.\n", include.c_str());
    reader.open_includes.pop_back();
}

bool Read_Env_INI() {
    Current_Stage = Stage::Environment;
    const char* name = std::getenv("KVNINI");
    if (!name) return false;
    if (Process_INI_File(name)) return true;
    Warning_Message(0, "Could not find '%s' as specified in KVNINI environment.\n", name);
    return false;
}

// The first file found ends the search; settings from several places are not merged.
void Find_Default_INI() {
    if (Process_INI_File("./korvane.ini")) return;
    const char* home = std::getenv("HOME");
    // This place is skipped when HOME is unset, whereas an unset X11ROOT below just leaves the
    // path without a prefix.
    if (home && Process_INI_File(Format("%s/.korvanerc", home))) return;
    if (Process_INI_File("/usr/local/lib/korvane31/korvane.ini")) return;
    const char* x11_root = std::getenv("X11ROOT");
    Process_INI_File(Format("%s/XFree86/lib/X11/korvane31/korvane.ini", x11_root ? x11_root : ""));
}

void Read_Command_Line(std::span<const std::string> arguments) {
    Current_Stage = Stage::Command_Line;
    reader.single_argument = arguments.size() == 1;
    // Each argument is a string of its own, so one argument may hold several words, and each may
    // end in a keyword item.
    for (const std::string& argument : arguments) Read_Option_String(argument);
}
