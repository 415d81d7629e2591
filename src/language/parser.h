// What every statement parser uses: required tokens, braces, declared values, defaults, errors and warnings.
#pragma once

#include "core/messages.h"
#include "core/options.h"
#include "language/token_stream.h"

struct Camera;
struct Texture;

// "... expected but ... found instead", about the current token, whether it was taken or only peeked at.
[[noreturn]] void Expected_Error(const char* expected);
[[noreturn]] void Expected_Token_Error(Token expected);

// "Keyword '...' can only be used in a ... statement." and "Keyword '...' cannot be used ...".
[[noreturn]] void Only_In_Error(const char* keyword, const char* statement);
[[noreturn]] void Not_With_Error(const char* keyword, const char* phrase);

// Adds the file, the line and a line feed. Silent unless the language version is above `level`.
[[gnu::format(printf, 2, 3)]] void Parse_Warning(double level, const char* format, ...);

// "Found ... that should be in ... statement."
void Warn_Statement(Token found, Token statement);

enum class Incompatible { Perhaps, Certainly };

void Compatibility_Warning(Incompatible how);

inline void Expect(Token id) {
    if (!Accept(id)) Expected_Token_Error(id);
}

inline void Skip_Optional_Comma() { Accept(Token::Comma); }

// A missing semicolon is only a warning.
void Expect_Semicolon();

// Call it directly after taking the block's keyword, which the messages about missing braces name.
void Open_Brace(Token keyword = Current_Token.id);
void Close_Brace();

// Takes an identifier of the given kind, if one is next. Copy the record before reading any further.
// `Record` is Object, Shared<Blend_Map> for every map, Pigment for a density, Array<Media> for media,
// Transform_Pair, Tnormal, or else the type that has the kind's name.
template <typename Record>
const Record* Accept_Identifier(Token kind) {
    return Accept(kind) ? &Current_Token.location.value->as<Record>() : nullptr;
}

template <typename Record>
const Record& Expect_Identifier(Token kind) {
    Expect(kind);
    return Current_Token.location.value->as<Record>();
}

// Makes nesting that would overflow the stack a parse error. Every open brace is one level, so only a
// parser that can reach itself without Open_Brace needs a guard.
class [[nodiscard]] Nesting_Guard {
public:
    Nesting_Guard() { enter(); }
    Nesting_Guard(const Nesting_Guard&) = delete;
    ~Nesting_Guard() { leave(); }

    static void enter() {
        if (++depth > MAX_NESTING) Fatal_Error("Nesting too deep: more than %d levels.", MAX_NESTING);
    }
    static void leave() { --depth; }

private:
    static constexpr int MAX_NESTING = 1000;

    static inline int depth = 0;
};

// What new textures and cameras start from; `default` blocks change them.
const Texture& Default_Texture();
const Camera& Default_Camera();

bool Inside_Default_Block();
