#pragma once

#include <memory>
#include <optional>

// An optional value that most holders never have: one pointer wide where
// std::optional is as wide as the value, its value on the heap when set. A
// copy copies the value.
template <class T>
class RareOptional {
public:
    RareOptional() = default;
    RareOptional(std::nullopt_t) {}
    RareOptional(const RareOptional &other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    RareOptional(RareOptional &&) noexcept = default;
    RareOptional &operator=(const RareOptional &other)
    {
        if (this != &other)
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    RareOptional &operator=(RareOptional &&) noexcept = default;
    RareOptional &operator=(T value)
    {
        value_ = std::make_unique<T>(std::move(value));
        return *this;
    }
    RareOptional &operator=(std::nullopt_t)
    {
        value_.reset();
        return *this;
    }

    explicit operator bool() const { return value_ != nullptr; }
    bool has_value() const { return value_ != nullptr; }
    const T &operator*() const { return *value_; }
    T &operator*() { return *value_; }
    const T *operator->() const { return value_.get(); }
    T *operator->() { return value_.get(); }
    operator std::optional<T>() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }

    friend bool operator==(const RareOptional &a, const T &b) { return a.value_ && *a.value_ == b; }

private:
    std::unique_ptr<T> value_;
};
