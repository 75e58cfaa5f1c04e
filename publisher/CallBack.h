#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace lk {

// A listener of the event bus with zero to five arguments. Copies are the same listener (they
// compare equal), so the one that was added is the one that can be removed.
template <class... Args>
class CallBack {
    static_assert(sizeof...(Args) <= 5, "the event bus carries at most five arguments");

  public:
    CallBack() = default;
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, CallBack> && std::invocable<F&, Args...>)
        CallBack(F&& f)  // NOLINT: made from a lambda where a listener is expected
        : fn_(std::make_shared<std::function<void(Args...)>>(std::forward<F>(f))) {}

    void operator()(Args... args) const {
        if (fn_ && *fn_) (*fn_)(args...);
    }
    explicit operator bool() const { return fn_ && *fn_; }
    bool operator==(const CallBack& other) const { return fn_ == other.fn_; }

  private:
    std::shared_ptr<std::function<void(Args...)>> fn_;
};

// The name a listener type goes by in the bus's messages: "CallBack<bool>".
template <class T>
constexpr const char* CallBackArgumentName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>)
        return "long";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else
        return "object";
}

template <class... Args>
std::string CallBackTypeName() {
    std::string name = "CallBack";
    if constexpr (sizeof...(Args) > 0) {
        std::string inner;
        ((inner += (inner.empty() ? "" : ", ") + std::string(CallBackArgumentName<Args>())), ...);
        name += "<" + inner + ">";
    }
    return name;
}

}  // namespace lk
