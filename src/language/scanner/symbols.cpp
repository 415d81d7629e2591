// The hash table of all names, and the stack of tables that gives their entries a lifetime.
#include "language/scanner/symbols.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "core/messages.h"

namespace {

// Interns each distinct spelling once and keeps what it stands for on the name itself, one entry
// per table, so a lookup ends at the back of a short list. The slots own their names through
// pointers, so growing the array moves no name and references to names hold until the tables are
// destroyed. Each table above the global one lists the names added to it, which lets a pop undo
// just those. Load_Reserved_Words has to come first, because it creates the slots that interning
// searches.
constexpr int MAX_TABLES = 100;
constexpr int INITIAL_SLOT_BITS = 11;

struct Symbol_Tables {
    // Open addressing, at most half full.
    Array<Owned<Name>> slots;
    int slot_bits = 0;
    std::size_t name_count = 0;

    std::array<Array<Name*>, MAX_TABLES> members;  // of the tables above the global one
    int top = GLOBAL_TABLE;

    Array<Shared<Value>> spare_values;  // so that a macro call allocates nothing
};

Symbol_Tables symbols;

// The slot that holds the name, or else the empty one where it belongs.
Owned<Name>& find_slot(std::string_view text, std::uint32_t hash) {
    constexpr std::uint32_t GOLDEN_RATIO = 0x9E3779B9;  // spreads names that differ only in their last digit
    // Works as a wrap-around only because the number of slots is a power of two.
    const std::size_t mask = symbols.slots.size() - 1;
    // The top bits of the product choose the first slot: with 11 slot bits the shift is 21 and the
    // index lies in 0 to 2047. The loop needs no end test, since half the slots or more are empty.
    for (std::size_t i = (hash * GOLDEN_RATIO) >> (32 - symbols.slot_bits);; i = (i + 1) & mask) {
        Owned<Name>& slot = symbols.slots[i];
        if (!slot || (slot->hash == hash && slot->text == text)) return slot;
    }
}

void resize_slots(int bits) {
    auto old = std::exchange(symbols.slots, Make_Array<Owned<Name>>(std::size_t{1} << bits, "symbol table"));
    // Has to change before the names go back in, because find_slot takes its shift from it.
    symbols.slot_bits = bits;
    for (Owned<Name>& name : old) {
        if (!name) continue;
        Owned<Name>& slot = find_slot(name->text, name->hash);
        slot = std::move(name);
    }
}

[[gnu::noinline]] Name& add_name(std::string_view text, std::uint32_t hash) {
    // Growing comes before the search for a slot, as it moves every place. With 2048 slots, the
    // 1025th name doubles them to 4096.
    if (++symbols.name_count > symbols.slots.size() / 2) resize_slots(symbols.slot_bits + 1);
    return *(find_slot(text, hash) = Make_Owned<Name>(Name{std::string(text), hash}));
}

// The entry of that table, or else the place for one.
auto find_entry(int table, Name& name) {
    // With entries for tables 1 and 3, a search for table 2 stops at the entry of table 3.
    // Inserting there keeps the order, but callers must compare the table before they take it for
    // a match.
    auto place = name.entries.end();
    while (place != name.entries.begin() && place[-1].table >= table) --place;
    return place;
}

void recycle(Shared<Value> value) {
    // The parameter itself counts as one, so a higher count means that something else still uses
    // the value.
    if (value.use_count() > 1) return;
    value->record = nullptr;
    symbols.spare_values.push_back(std::move(value));
}

}  // namespace

Name& Intern_Name(std::string_view text, std::uint32_t hash) {
    const Owned<Name>& known = find_slot(text, hash);
    return known ? *known : add_name(text, hash);
}

void Load_Reserved_Words() {
    resize_slots(INITIAL_SLOT_BITS);
    for (const auto& [id, spelling] : Reserved_Words()) {
        const std::string_view text = spelling;
        Intern_Name(text, std::accumulate(text.begin(), text.end(), 0U, Extend_Name_Hash)).word = id;
    }
}

void Destroy_Symbol_Tables() { symbols = {}; }

int Top_Symbol_Table() { return symbols.top; }

void Push_Symbol_Table() {
    if (symbols.top + 1 == MAX_TABLES) Fatal_Error("Too many nested symbol tables");
    ++symbols.top;
}

void Pop_Symbol_Table() {
    // Relies on the last entry of each listed name being the one of the table that is dropped.
    Array<Name*>& members = symbols.members[symbols.top--];
    for (Name* name : members) {
        recycle(std::move(name->entries.back().location.value));
        name->entries.pop_back();
    }
    members.clear();
}

Value_Location New_Location(Value value) {
    if (symbols.spare_values.empty()) symbols.spare_values.push_back(Make_Shared<Value>());
    Shared<Value> storage = std::move(symbols.spare_values.back());
    symbols.spare_values.pop_back();
    *storage = std::move(value);
    // Taken before `storage` is moved into the result; it points into the value, which the move
    // leaves in place.
    Token* const kind = &storage->kind;
    return {std::move(storage), kind};
}

void Add_Symbol(int table, Name& name, Value_Location location) {
    const auto place = find_entry(table, name);
    if (place != name.entries.end() && place->table == table) {
        place->location = std::move(location);
        return;
    }
    name.entries.insert(place, {std::move(location), table});
    // The global table is not popped like the others, so it keeps no list.
    if (table != GLOBAL_TABLE) symbols.members[table].push_back(&name);
}

void Remove_Symbol(int table, Name& name) {
    const auto entry = find_entry(table, name);
    if (entry == name.entries.end() || entry->table != table) Fatal_Error("Tried to free undefined symbol");
    name.entries.erase(entry);
    // A name left in the list would make Pop_Symbol_Table drop an entry that belongs to another
    // table.
    std::erase(symbols.members[table], &name);
}

void Assign_Value(const Value_Location& location, Value value) {
    const Token previous = *location.kind;
    // A location whose kind is not yet that of a declared identifier takes a value of any kind.
    if (previous != value.kind && Is_Declared_Identifier(previous)) {
        Fatal_Error("Attempted to redefine %s as %s.", Token_Text(previous), Token_Text(value.kind));
    }
    *location.kind = value.kind;
    *location.value = std::move(value);
}
