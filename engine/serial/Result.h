// Result of a serializer call: a value, or an error message that says what failed and where.
// Serializers never throw across components; callers test the result and log its message.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine::serial {

struct Error {
    std::string message;
};

template <class T>
class Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only valid when Ok().
    T& Value() & { return std::get<0>(state); }
    const T& Value() const& { return std::get<0>(state); }
    T&& Value() && { return std::get<0>(std::move(state)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    // Empty when Ok().
    const std::string& ErrorMessage() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(state).message;
    }

private:
    std::variant<T, Error> state;
};

// A result that carries no value: success, or an error message.
class Status {
public:
    Status() = default;
    Status(Error error) : message(std::move(error.message)), failed(true) {}

    bool Ok() const { return !failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorMessage() const { return message; }

private:
    std::string message;
    bool failed = false;
};

}  // namespace engine::serial
