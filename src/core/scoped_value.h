// Changes a variable until the end of the enclosing scope.
#pragma once

#include <type_traits>
#include <utility>

template <typename T>
class [[nodiscard]] Scoped_Value {
public:
    Scoped_Value(T& target, std::type_identity_t<T> value)
        : variable(target), saved(std::exchange(target, std::move(value))) {}
    Scoped_Value(const Scoped_Value&) = delete;
    Scoped_Value& operator=(const Scoped_Value&) = delete;
    ~Scoped_Value() { variable = std::move(saved); }

private:
    T& variable;
    T saved;
};
