// Scans the header of PPM and PGM files and the samples of their plain forms.
#include "imagefiles/netpbm_format.h"

#include <cctype>

#include "core/numbers.h"

namespace {

// Scans netpbm text one token at a time, moving the shared reader past what it takes; a comment
// runs from "#" to the end of its line and counts as blank.
void skip_blanks_and_comments(Byte_Reader& in) {
    for (bool in_comment = false; !in.at_end(); in.skip(1)) {
        const int c = in.peek();
        in_comment = c == '#' || (in_comment && c != '\n');
        if (!in_comment && !std::isspace(c)) return;
    }
}

}  // namespace

char Read_Netpbm_Magic(Byte_Reader& in) {
    return in.remaining() >= 2 && in.u8() == 'P' ? static_cast<char>(in.u8()) : '\0';
}

std::optional<int> Read_Netpbm_Number(Byte_Reader& in) {
    skip_blanks_and_comments(in);
    if (in.at_end() || !std::isdigit(in.peek())) return {};
    // A double, so that a long run of digits does not overflow an int while it is gathered.
    double number = 0;
    while (!in.at_end() && std::isdigit(in.peek())) number = 10 * number + (in.u8() - '0');
    if (!in.at_end() && std::isspace(in.peek())) in.skip(1);
    return To_Int(number);
}
