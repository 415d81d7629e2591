// A list with a fixed capacity that lives on the stack: roots, depths, the corners of a polygon.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>

template <typename T, std::size_t CAPACITY>
class Small_List {
public:
    // Written out, so that `return {};` does not zero the unused slots.
    Small_List() {}  // NOLINT(modernize-use-equals-default)
    Small_List(std::initializer_list<T> values) {
        for (const T& value : values) push_back(value);
    }

    void push_back(const T& value) {
        assert(!full());
        items[count++] = value;
    }
    T pop_back() { return items[--count]; }
    void clear() { count = 0; }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    bool full() const { return count == CAPACITY; }

    T& operator[](std::size_t index) { return items[index]; }
    const T& operator[](std::size_t index) const { return items[index]; }
    T* begin() { return items.data(); }
    T* end() { return items.data() + count; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }

private:
    std::size_t count = 0;
    std::array<T, CAPACITY> items;
};
