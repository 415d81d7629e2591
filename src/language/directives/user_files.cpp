// #fopen, #fclose, #read and #write.
#include "language/directives/user_files.h"

#include <filesystem>
#include <optional>

#include "core/files.h"
#include "language/directives/data_values.h"
#include "language/directives/includes.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/scanner/symbols.h"
#include "language/scanner/tokenizer.h"

namespace {

// Opens, reads, writes and closes the scene's own files. Open_User_File binds a User_File to a
// global identifier, and the other directives reach it through that identifier. Files open for
// writing are also listed in files_being_written, so that they can be flushed before the same file
// is read and finished at the end. Reading keeps a position in the loaded text from one #read to
// the next, and closes the file and removes its identifier once the last value has been taken.
struct User_File {
    static constexpr auto DESCRIPTION = "user file";

    std::string name;
    bool read_mode = false;
    File file;             // null once closed
    Source_Position data;  // in read mode, from the first #read on
};

Array<Shared<User_File>> files_being_written;

[[noreturn]] void write_error(const User_File& user) {
    Fatal_Error("Cannot write to user file %s.\n", user.name.c_str());
}

User_File open_file(const std::string& name, Token mode) {
    if (mode == Token::Read) {
        auto found = Locate_File(name, "");
        // A file that is not found gives an entry without a file, which Open_User_File reports.
        return found ? User_File{found->name, true, std::move(found->file)} : User_File{};
    }
    if (mode != Token::Write && mode != Token::Append) Expected_Error("read or write");
    // Writing may change a file whose text is remembered for #include, so every remembered text is
    // dropped.
    Forget_Include_Files();
    return {name, false, File(std::fopen(name.c_str(), mode == Token::Write ? "w" : "a"))};
}

void close_file(const Shared<User_File>& user) {
    // Moved out first, so the entry counts as closed from here on and closing it again does
    // nothing. A file in read mode is closed when this local goes out of scope.
    File file = std::move(user->file);
    if (!file || user->read_mode) return;
    // Buffered output may fail only when it is finally written, so the result of closing counts
    // too.
    if (!Close_Written_File(std::move(file))) write_error(*user);
    std::erase(files_being_written, user);
}

// The "(" and the file identifier that #read and #write start with.
Shared<User_File> parse_file_argument() {
    Expect(Token::Left_Paren);
    Expect(Token::File_Identifier);
    return Current_Token.location.value->share<User_File>();
}

// True for the ")" that ends the list.
bool Expect_Comma_Or_Paren() {
    const auto mode = Directives_Off();
    if (Accept(Token::Comma)) return false;
    if (!Accept(Token::Right_Paren)) Expected_Error("comma or right paren");
    return true;
}

void expect_read_target() {
    const Token id = Get_Token();
    if (id != Token::Undeclared_Identifier && id != Token::Empty_Array && id != Token::Float_Identifier &&
        id != Token::Vector_Identifier && id != Token::String_Identifier) {
        Expected_Token_Error(Token::Undeclared_Identifier);
    }
}

// Gives the target that is the current token the next value. False once the data is used up.
bool read_into_target(Source_Position& data) {
    Name& name = *Current_Token.name;
    const bool is_new = Current_Token.id == Token::Undeclared_Identifier;
    const Value_Location target = Current_Token.location;
    Data_Value next = Parse_Read_Value(data);
    // When the data has run out, a new name stays undeclared.
    if (next.value && is_new) Add_Symbol(GLOBAL_TABLE, name, New_Location(std::move(*next.value)));
    else if (next.value) Assign_Value(target, std::move(*next.value));
    // False already comes with the last value, not with the first failed read, so the caller can
    // close the file at once.
    return !next.is_last;
}

std::string parse_written_item() {
    if (String_Follows()) return Parse_Escaped_String();
    if (!Expression_Follows()) Expected_Error("string or expression");
    const auto [components, count] = Parse_Any_Vector();
    // %g keeps six significant digits: 0.12345678 is written as 0.123457. The vector 1, 0.5, 2
    // becomes "<1,0.5,2> ", while a single number gets nothing behind it.
    std::string text = Format("%g", components[0]);
    for (int i = 1; i < count; ++i) text += Format(",%g", components[i]);
    return count == 1 ? text : '<' + text + "> ";
}

}  // namespace

void Open_User_File() {
    // A name already in use is refused, so a file identifier must be closed or undefined before it
    // can be opened again.
    Expect(Token::Undeclared_Identifier);
    Name& identifier = *Current_Token.name;
    const std::string name = Parse_String_Expression();
    const Value value = Record_Value(Token::File_Identifier, open_file(name, Get_Token()));
    const auto user = value.share<User_File>();
    if (!user->file) Fatal_Error("Cannot open user file %s.\n", name.c_str());
    if (!user->read_mode) files_being_written.push_back(user);
    Add_Symbol(GLOBAL_TABLE, identifier, New_Location(value));
}

void Close_User_File() {
    if (Get_Token() != Token::File_Identifier) return;
    Finish_User_File(*Current_Token.location.value);
    Remove_Symbol(GLOBAL_TABLE, *Current_Token.name);
}

void Read_User_File() {
    const Shared<User_File> user = parse_file_argument();
    // Taken now, because reading the targets replaces the current token.
    Name& identifier = *Current_Token.name;
    if (!user->read_mode) Fatal_Error("Cannot read from user file %s.\n", user->name.c_str());
    if (!user->data.file) {
        // The scene may be writing this very file; its buffered text must reach the disk before
        // the file is loaded.
        Flush_If_Being_Written(user->name);
        user->data = Load_Source_File(user->file.get(), user->name);
    }

    const auto mode = Reading_Targets();
    bool more_data = true;
    Skip_Optional_Comma();
    while (!Accept(Token::Right_Paren)) {
        // Targets left over when the data ends are still checked but keep their state. With data
        // "1, 2" and targets A, B, C, A becomes 1, B becomes 2, C is passed over, and then the
        // file is closed.
        if (!more_data && Accept(Token::Comma)) continue;
        expect_read_target();
        if (!more_data) continue;
        more_data = read_into_target(user->data);
        if (Expect_Comma_Or_Paren()) break;
    }
    if (more_data) return;
    close_file(user);
    Remove_Symbol(GLOBAL_TABLE, identifier);
}

void Write_User_File() {
    const Shared<User_File> user = parse_file_argument();
    Skip_Optional_Comma();
    do {
        const std::string text = parse_written_item();
        const bool writable = user->file && !user->read_mode;
        // fputs adds no line end, so one appears only where the written string holds it.
        if (!writable || std::fputs(text.c_str(), user->file.get()) == EOF) write_error(*user);
    } while (!Expect_Comma_Or_Paren());
}

void Finish_User_File(const Value& file) { close_file(file.share<User_File>()); }

void Finish_User_Files() {
    // close_file erases from files_being_written, so the loop runs over a list taken out of it
    // beforehand.
    for (const Shared<User_File>& user : std::exchange(files_being_written, {})) close_file(user);
}

bool Flush_If_Being_Written(const std::string& path) {
    bool found = false;
    for (const Shared<User_File>& user : files_being_written) {
        std::error_code ignored;
        // Compares the files themselves, not the spelling, so "a.inc" and "./a.inc" match. A path
        // that cannot be examined counts as no match.
        if (!std::filesystem::equivalent(path, user->name, ignored)) continue;
        if (std::fflush(user->file.get()) == EOF) write_error(*user);
        // The search goes on, because one file can be open under several identifiers and each has
        // its own buffer.
        found = true;
    }
    return found;
}

void Abandon_User_Files() {
    // A directive in progress may still hold a file, and a fatal error does not unwind it.
    for (const Shared<User_File>& user : std::exchange(files_being_written, {})) user->file = nullptr;
}
