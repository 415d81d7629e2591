// The three ways to hold heap memory: Owned, Array and Shared. All go through the memory wrappers.
#pragma once

#include <concepts>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/memory.h"

// A record names itself for the out-of-memory message with `static constexpr auto DESCRIPTION`.
template <typename T>
constexpr const char* Description_Of() {
    if constexpr (requires { T::DESCRIPTION; }) return T::DESCRIPTION;
    return "working storage";
}

template <typename T>
struct Mem_Allocator {
    using value_type = T;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    const char* description = nullptr;  // overrides the description of T

    Mem_Allocator() = default;
    explicit Mem_Allocator(const char* text) : description(text) {}
    template <typename Other>
    Mem_Allocator(const Mem_Allocator<Other>& other) : description(other.description) {}

    T* allocate(std::size_t count) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): arrays of pointers are meant.
        return static_cast<T*>(Mem_Alloc(count, sizeof(T), description ? description : Description_Of<T>()));
    }
    void deallocate(T* area, std::size_t) { Mem_Free(area); }
    bool operator==(const Mem_Allocator&) const { return true; }
};

template <typename T>
using Array = std::vector<T, Mem_Allocator<T>>;

// `count` value-initialised items, under a description of their own.
template <typename T>
Array<T> Make_Array(std::size_t count, const char* description) {
    Array<T> array{Mem_Allocator<T>(description)};
    if (count > array.max_size()) Out_Of_Memory_Error(description, count);
    array.resize(count);
    return array;
}

// Reference-counted data: a copy of the pointer is one more user.
template <typename T>
using Shared = std::shared_ptr<T>;

template <typename T, typename... Arguments>
Shared<T> Make_Shared(Arguments&&... arguments) {
    return std::allocate_shared<T>(Mem_Allocator<T>(Description_Of<T>()),
                                   std::forward<Arguments>(arguments)...);
}

// How an Owned copies and frees its record; specialised where the type is only known at run time.
template <typename T>
struct Owned_Traits {
    static T* copy(const T& record) { return new (Mem_Allocator<T>().allocate(1)) T(record); }
    static void destroy(T* record) {
        record->~T();
        Mem_Free(record);
    }
};

// One record on the heap, or none. It behaves as a value: copying the pointer copies the record.
template <typename T>
class Owned {
public:
    Owned() = default;
    Owned(std::nullptr_t) {}
    explicit Owned(T* adopted) : record(adopted) {}
    Owned(const Owned& other) : record(other ? Owned_Traits<T>::copy(*other) : nullptr) {}
    Owned(Owned&& other) noexcept : record(other.release()) {}
    template <typename Derived>
    Owned(Owned<Derived>&& other) noexcept : record(other.release()) {}
    ~Owned() {
        if (record) Owned_Traits<T>::destroy(record);
    }

    Owned& operator=(Owned other) noexcept {
        std::swap(record, other.record);
        return *this;
    }

    explicit operator bool() const { return record != nullptr; }
    T& operator*() const { return *record; }
    T* operator->() const { return record; }
    T* get() const { return record; }
    [[nodiscard]] T* release() { return std::exchange(record, nullptr); }

private:
    T* record = nullptr;
};

template <typename T, typename... Arguments>
Owned<T> Make_Owned(Arguments&&... arguments) {
    return Owned<T>(new (Mem_Allocator<T>().allocate(1)) T(std::forward<Arguments>(arguments)...));
}
