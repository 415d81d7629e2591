// Array declarations, initialiser lists and subscripts.
#include "language/directives/arrays.h"

#include <algorithm>
#include <limits>

#include "language/directives/declarations.h"
#include "language/directives/directives.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/scanner/symbols.h"
#include "language/scanner/tokenizer.h"

namespace {

// Subscripts and nested initialiser lists both come down to one index in row order, which
// locate_element splits into a page and a slot. With pages of 1024 values, element 2500 is slot
// 452 of page 2.
constexpr int PAGE_LENGTH = 1024;

// Lets a size or subscript that rounding has left just below a whole number count as that number.
constexpr double INDEX_TOLERANCE = 1e-8;

// The product fits in an int because parse_sizes refuses larger arrays.
int element_count(const Declared_Array& array) {
    int count = 1;
    for (const int size : array.sizes) count *= size;
    return count;
}

Value_Location locate_element(const Shared<Declared_Array>& array, int index) {
    const int slot = index % PAGE_LENGTH;
    Array<Value>& page = array->pages[index / PAGE_LENGTH];
    if (page.empty()) {
        // `index - slot` is the first index of the page, and the last page may be shorter: with
        // 3000 elements, page 2 starts at 2048 and holds 952.
        const int length = std::min(PAGE_LENGTH, element_count(*array) - (index - slot));
        page = Make_Array<Value>(length, Declared_Array::DESCRIPTION);
    }
    // The pointer to the element shares ownership of the whole array, so the array lives as long
    // as the location is held.
    return {Shared<Value>(array, &page[slot]), &array->element_kind};
}

Declared_Array parse_sizes() {
    Declared_Array array;
    // The count is a double so that the product can pass the int limit and be refused instead of
    // overflowing, as for 100000 by 100000.
    double count = 1;
    Expect(Token::Left_Bracket);
    do {
        if (array.sizes.full()) Fatal_Error("Too many array dimensions");
        // A size of 2.999999999 becomes 3, and 2.5 becomes 2.
        const double size = std::trunc(Parse_Float() + INDEX_TOLERANCE);
        if (!(size >= 1)) Fatal_Error("Array size must be at least 1");
        count *= size;
        if (count > std::numeric_limits<int>::max()) Fatal_Error("Too many array elements");
        array.sizes.push_back(To_Int(size));
        Expect(Token::Right_Bracket);
    } while (Accept(Token::Left_Bracket));
    // The division rounds up: 1024 elements need one page and 1025 need two. Each page stays empty
    // until locate_element fills it.
    array.pages =
        Make_Array<Array<Value>>((To_Int(count) - 1) / PAGE_LENGTH + 1, Declared_Array::DESCRIPTION);
    return array;
}

// `row` is the index, in row order, of what the dimensions before `dimension` select.
void Parse_Array_Initializers(std::size_t dimension, int row, const Shared<Declared_Array>& array) {
    Open_Brace(Token::Array);
    const int size = array->sizes[dimension];
    {
        // Inside the braces a value may be a macro call or hold directives, as a declared value may; only
        // the token behind the list is read as the caller has it.
        const auto mode = Directives_On();
        // With sizes [2][3], row 1 of the last dimension covers the indices 3 to 5. In an outer
        // dimension the index serves as the row of the next one.
        for (int index = row * size; index < (row + 1) * size; ++index) {
            if (dimension + 1 < array->sizes.size()) {
                Parse_Array_Initializers(dimension + 1, index, array);
                continue;
            }
            std::optional<Value> value = Parse_Right_Value();
            if (!value) Fatal_Error("Insufficent number of initializers");
            Assign_Value(locate_element(array, index), std::move(*value));
            Carry_Out_Held_Back();
            Skip_Optional_Comma();
        }
    }
    Close_Brace();
    Skip_Optional_Comma();
}

int parse_subscript(int size) {
    Expect(Token::Left_Bracket);
    const double subscript = Parse_Float();
    if (subscript < 0) Fatal_Error("Negative subscript");
    // The tolerance added here is the one used in the conversion below, so the result stays below
    // `size`: for size 3, 2.999999999 is refused because it would become 3.
    if (!(subscript + INDEX_TOLERANCE < size)) Fatal_Error("Array subscript out of range");
    Expect(Token::Right_Bracket);
    return To_Int(subscript + INDEX_TOLERANCE);
}

int parse_subscripts(const Declared_Array& array) {
    // An array element used inside a subscript must already hold a value, even where the element
    // being selected may still be empty.
    const Scoped_Value closed(tokenizer_modes.element_access_open, false);
    int index = 0;
    // With sizes [2][3], the subscripts [1][2] give 1, then 1 * 3 + 2 = 5.
    for (const int size : array.sizes) index = index * size + parse_subscript(size);
    return index;
}

}  // namespace

Value Declare_Array() {
    const auto mode = Directives_Off();
    Value array = Record_Value(Token::Array_Identifier, parse_sizes());
    if (Peek() == Token::Left_Brace) Parse_Array_Initializers(0, 0, array.share<Declared_Array>());
    return array;
}

void Select_Array_Element() {
    const Nesting_Guard guard;
    const Shared<Declared_Array> array = Current_Token.location.value->share<Declared_Array>();
    if (!array) Fatal_Error("Attempt to access uninitialized array element.");
    // Reading the subscripts replaces the current token, so its name and table are saved first and
    // put back afterwards.
    Name* const name = Current_Token.name;
    const int table = Current_Token.table;

    Value_Location element = locate_element(array, parse_subscripts(*array));
    // An element whose kind differs from the array's holds no usable value yet. That is accepted
    // only while element access is open.
    if (element.value->kind != array->element_kind && !tokenizer_modes.element_access_open) {
        Fatal_Error("Attempt to access uninitialized array element.");
    }
    Current_Token.id = array->element_kind;
    Current_Token.name = name;
    Current_Token.table = table;
    Current_Token.subscripted = true;
    Current_Token.location = std::move(element);
}

Value Copy_Identifier_Data(const Value& value) {
    if (value.kind != Token::Array_Identifier) return value;
    const Nesting_Guard guard;
    Declared_Array copy = value.as<Declared_Array>();
    for (Array<Value>& page : copy.pages) {
        // Copying the array leaves its elements sharing their records with the original. This pass
        // gives nested arrays records of their own; pages not yet made stay empty.
        for (Value& element : page) element = Copy_Identifier_Data(element);
    }
    return Record_Value(Token::Array_Identifier, std::move(copy));
}
