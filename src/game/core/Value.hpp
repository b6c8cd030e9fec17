#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Ferrowind
{
/// A callback without arguments. Where one is optional it may be empty.
using Action = std::function<void()>;

/// Calls an optional callback. It is copied first, since a callback often replaces or destroys its own holder.
template <class Callback, class... Args>
void Invoke(Callback callback, Args&&... args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}

/// One argument of a scene or a screen: any value, or none.
class Value
{
public:
    Value() = default;
    Value(const char* text) : held(std::string(text)) {}

    template <class T>
        requires(!std::is_same_v<T, Value>)
    Value(T value) : held(std::move(value))
    {
    }

    bool HasValue() const { return held.has_value(); }

    /// None unless it holds exactly a `T`.
    template <class T>
    std::optional<T> As() const
    {
        const T* value = std::any_cast<T>(&held);
        return value ? std::optional<T>(*value) : std::nullopt;
    }

private:
    std::any held;
};

using Values = std::vector<Value>;
}
