// The lexical rules: white space, comments, numbers, strings, names and punctuation.
#include "language/scanner/scanner.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include "core/messages.h"
#include "language/scanner/echo.h"
#include "language/scanner/symbols.h"
#include "language/scene_parser.h"
#include "language/token_stream.h"

namespace {

// Of a number, a name or a string literal.
constexpr std::size_t MAX_TOKEN_LENGTH = 126;

// Up to this many digits make an exact double, which one division scales with correct rounding.
constexpr int EXACT_DIGITS = 15;
// Indexed by the number of decimals, which is at most EXACT_DIGITS where it is used. All these
// powers are exact doubles.
constexpr double POWERS_OF_TEN[EXACT_DIGITS + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Treated like a NUL inside the text: read_special passes over it without a token.
constexpr char CONTROL_Z = 26;

// Decides in next_token which reader takes over. Punctuation is complete after one character,
// while Special needs a look at the next.
enum class Character : std::uint8_t { Illegal, Blank, Letter, Digit, Punctuation, Special };

struct Character_Rule {
    Character kind = Character::Illegal;
    Token id = Token::End_Of_File;  // of punctuation
};

// Built at compile time, with one entry for each value of a byte. Whatever is not listed stays
// Illegal, including all bytes above 127.
constexpr auto CHARACTER_RULES = [] {
    using enum Token;
    constexpr std::pair<char, Token> SIGNS[] = {
        {'#', Hash},       {'$', Dollar},       {'%', Percent},    {'&', Ampersand},     {'\'', Single_Quote},
        {'(', Left_Paren}, {')', Right_Paren},  {'*', Star},       {'+', Plus},          {',', Comma},
        {'-', Minus},      {':', Colon},        {';', Semicolon},  {'=', Equals},        {'?', Question},
        {'@', At},         {'[', Left_Bracket}, {'\\', Backslash}, {']', Right_Bracket}, {'^', Hat},
        {'`', Back_Quote}, {'{', Left_Brace},   {'|', Bar},        {'}', Right_Brace},   {'~', Tilde}};
    std::array<Character_Rule, 256> rules;
    for (const auto& [c, id] : SIGNS) rules[c] = {Character::Punctuation, id};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) rules[c].kind = Character::Blank;
    // NUL is listed so that one in the middle of a file is skipped instead of being reported as
    // illegal.
    for (const char c : {'!', '"', '.', '/', '<', '>', '\0', CONTROL_Z}) rules[c].kind = Character::Special;
    for (char c = '0'; c <= '9'; ++c) rules[c].kind = Character::Digit;
    for (char c = 'a'; c <= 'z'; ++c) rules[c].kind = rules[c - 'a' + 'A'].kind = Character::Letter;
    // Lets a name start with an underscore as well as contain one.
    rules['_'].kind = Character::Letter;
    return rules;
}();

// `at` moves with every character, while `stretch_start` changes only when the scanner jumps or
// starts. The text between them has not been handed to the echo yet.
struct Scanner {
    Source_Position at;
    const char* stretch_start = nullptr;  // where the last jump landed
    // Collects the string literal being read, which can differ from the source text because of its
    // escapes.
    std::string literal;
};

Scanner scanner;

// The cast is needed because char may be signed, and a byte above 127 would then give a negative
// index.
const Character_Rule& rule_of(char c) { return CHARACTER_RULES[static_cast<unsigned char>(c)]; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool in_name(char c) { return rule_of(c).kind == Character::Letter || rule_of(c).kind == Character::Digit; }
// Compares positions, since a NUL alone may also be part of the text. The scanner looks at the
// character at end(), so there must be a readable NUL there.
bool at_end() { return scanner.at.next == scanner.at.file->end(); }

// Moves on only if the character matches, so callers can try one possibility after another.
bool take(char c) {
    if (*scanner.at.next != c) return false;
    ++scanner.at.next;
    return true;
}

void skip_blanks() {
    const char* next = scanner.at.next;
    // Only the line feed counts, so a carriage return and line feed together make one line. The
    // NUL at the end is not blank and stops the loop.
    for (; rule_of(*next).kind == Character::Blank; ++next) scanner.at.line += *next == '\n';
    scanner.at.next = next;
}

// Messages name the line on which the current token starts.
void note_place() {
    Current_Token.line = scanner.at.line;
    Current_Token.file_name = scanner.at.file->name.c_str();
}

// A length of 126 passes and 127 is an error.
void check_length(std::size_t length) {
    if (length > MAX_TOKEN_LENGTH) Fatal_Error("String too long.");
}

// Moves on to the end of a number or name.
std::string_view take_text(const char* end) {
    // The exchange yields the old position as the start, so the view covers the token in the
    // source itself without a copy.
    const std::string_view text(std::exchange(scanner.at.next, end), end);
    check_length(text.size());
    return text;
}

double convert_number(std::string_view text) {
    double number = 0;
    // Out of range, from_chars reports an error and leaves `number` alone; strtod then supplies
    // infinity, zero or a tiny value. It needs a terminated string, hence the copy.
    if (std::from_chars(text.begin(), text.end(), number).ec == std::errc()) return number;
    return std::strtod(std::string(text).c_str(), nullptr);  // overflows or underflows
}

// Gathers the digits as an integer while looking for the end of the number. For 12.5 the mantissa
// is 125 with one decimal, and 125 / 10 gives the value without the slower conversion.
Token Read_Number() {
    const char* next = scanner.at.next;
    std::uint64_t mantissa = 0;
    const auto read_digits = [&] {
        const char* const first = next;
        // May wrap around in a long number, which is harmless: the mantissa is used only for up to
        // 15 digits. The digits of an exponent pass through here too, but then it is not used at
        // all.
        for (; is_digit(*next); ++next) mantissa = mantissa * 10 + (*next - '0');
        return next - first;
    };
    const auto whole_digits = read_digits();
    if (*next == '.') ++next;
    const auto decimals = read_digits();
    const bool has_exponent = *next == 'e' || *next == 'E';
    if (has_exponent) {
        ++next;
        if (*next == '+' || *next == '-') ++next;
        read_digits();
    }
    const std::string_view text = take_text(next);
    // Leading zeros count as digits too, which at worst sends a short number the slower way.
    const bool exact = !has_exponent && whole_digits + decimals <= EXACT_DIGITS;
    Current_Token.number =
        exact ? static_cast<double>(mantissa) / POWERS_OF_TEN[decimals] : convert_number(text);
    return Token::Float_Constant;
}

// The hash is built in the same pass that finds the end of the name, so Intern_Name need not go
// over the characters again. The interned entry supplies the token to return.
Token Read_Identifier() {
    const char* next = scanner.at.next;
    std::uint32_t hash = 0;
    for (; in_name(*next); ++next) hash = Extend_Name_Hash(hash, *next);
    Current_Token.name = &Intern_Name(take_text(next), hash);
    return Current_Token.name->word;
}

// Only \" and \\ are resolved here; other escapes are kept for the directives that print.
Token Read_String_Literal() {
    std::string& text = scanner.literal;
    text.clear();
    // The opening quote has already been taken by read_special. An escaped quote never reaches
    // this test, because its backslash is taken first and both are dealt with in one round.
    while (!take('"')) {
        if (at_end()) Fatal_Error("No end quote for string.");
        if (take('\\')) {
            const char escaped = *scanner.at.next;
            if (escaped == '\n' || escaped == '\r') Fatal_Error("Unterminated string literal.");
            // The backslash is dropped before a quote or another backslash and kept otherwise: \"
            // becomes a bare quote, while \n stays two characters.
            if (escaped != '"' && escaped != '\\') text += '\\';
        }
        text += *scanner.at.next++;
        check_length(text.size());
    }
    Current_Token.text = text;
    return Token::String_Literal;
}

void skip_line_comment() {
    while (*scanner.at.next != '\n' && *scanner.at.next != '\r') ++scanner.at.next;
}

void Skip_Block_Comment() {
    for (std::size_t depth = 1; depth > 0;) {
        if (at_end()) Fatal_Error("No */ closing comment found.");
        const char c = *scanner.at.next++;
        // Lines must be counted here as well, since skip_blanks never sees the inside of a
        // comment.
        if (c == '\n') ++scanner.at.line;
        else if (c == '*' && take('/')) --depth;
        else if (c == '/' && take('*')) ++depth;
    }
}

// The characters whose meaning depends on what follows. Nothing for a comment or an ignored character.
std::optional<Token> read_special() {
    // A period directly before a digit starts a number such as .5; it is left in place for
    // Read_Number to take.
    if (*scanner.at.next == '.' && is_digit(scanner.at.next[1])) return Read_Number();
    switch (*scanner.at.next++) {
        case '<': return take('=') ? Token::Less_Or_Equal : Token::Left_Angle;
        case '>': return take('=') ? Token::Greater_Or_Equal : Token::Right_Angle;
        case '!': return take('=') ? Token::Not_Equal : Token::Exclamation;
        case '.': return Token::Period;
        case '"': return Read_String_Literal();
        case '/':
            if (take('/')) skip_line_comment();
            else if (take('*')) Skip_Block_Comment();
            else return Token::Slash;
            // The empty result makes next_token go round again, skipping the blanks behind the
            // comment.
            return {};
        default: return {};
    }
}

Token next_token() {
    while (true) {
        skip_blanks();
        const char c = *scanner.at.next;
        // Nothing is taken at the end, so further calls give End_Of_File again. The place of the
        // last token is kept for messages.
        if (c == '\0' && at_end()) return Token::End_Of_File;
        // Noted before anything is taken, so an unclosed comment or string is reported at the line
        // where it starts.
        note_place();
        const Character_Rule& rule = rule_of(c);
        if (rule.kind == Character::Letter) return Read_Identifier();
        if (rule.kind == Character::Digit) return Read_Number();
        if (rule.kind == Character::Special) {
            if (const auto id = read_special()) return *id;
            continue;
        }
        // An illegal character is taken before the error too, so that the echoed context ends with
        // it.
        ++scanner.at.next;
        if (rule.kind == Character::Punctuation) return rule.id;
        Fatal_Error("Illegal character in input file, value is %02x.\n", static_cast<unsigned char>(c));
    }
}

std::string_view current_stretch() { return {scanner.stretch_start, scanner.at.next}; }

}  // namespace

Token Scan_Token() { return Current_Token.id = next_token(); }

// Looks at the next character without taking it, or gives nothing at the end. Comments are not
// skipped.
std::optional<char> Skip_Spaces() {
    skip_blanks();
    return at_end() ? std::nullopt : std::optional(*scanner.at.next);
}

// The reference follows the scanner as it reads. Copy the position to come back to it later.
const Source_Position& Scanner_Position() { return scanner.at; }

Source_Position Jump_To(Source_Position target) {
    // Must come before the position changes, as the stretch ends at the current one. The file goes
    // along so that the echoed text stays alive after the scanner has left it.
    Add_To_Echo(scanner.at.file, current_stretch());
    scanner.stretch_start = target.next;
    return std::exchange(scanner.at, std::move(target));
}

Source_Position Jump_To_New_Line(Source_Position target) {
    Source_Position origin = Jump_To(std::move(target));
    // Keeps the new text off the echo line of the old one. A string literal lives as long as the
    // program, so no file is needed to hold it.
    Add_To_Echo(nullptr, "\n");
    return origin;
}

// Leaves the echo and `stretch_start` alone, so `earlier` must lie in the current stretch. Use
// Jump_To for any other place.
void Rewind_To(const Source_Position& earlier) { scanner.at = earlier; }

void Start_Scanner(const Source_Position& start) {
    scanner = {start, start.next};
    // Gives errors raised before the first token a file and a line.
    note_place();
}

void Stop_Scanner() {
    // The token holds a pointer to the name of the file, so it is cleared along with the scanner
    // and the echo, which let go of their files.
    Current_Token = {};
    scanner = {};
    Clear_Echo();
}

void Show_Error_Context() {
    // Without a file, before the start or after Stop_Scanner, there is no context to show.
    if (!Current_Token.file_name) return;
    Fatal_Message("%s <----ERROR\n", Echoed_Lines(current_stretch(), at_end()).c_str());
    // Ends without a line feed so that the caller's message follows on the same line.
    Fatal_Message("\n%s:%d: error: ", Current_Token.file_name, Current_Token.line);
}
