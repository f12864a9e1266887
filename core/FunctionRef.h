#pragma once
// A non-owning reference to any callable, for integrands and similar
// callbacks: no allocation, one indirect call. The callable must outlive the
// reference (pass a lambda straight into the call that uses it).

#include <memory>
#include <type_traits>
#include <utility>

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& f) noexcept {  // NOLINT: implicit on purpose
        using Stored = std::remove_reference_t<F>;
        if constexpr (std::is_function_v<Stored>) {
            target_.fn = &f;
            call_ = [](const Target& t, Args... args) -> R { return t.fn(std::forward<Args>(args)...); };
        } else if constexpr (std::is_pointer_v<std::remove_cvref_t<F>> &&
                             std::is_function_v<std::remove_pointer_t<std::remove_cvref_t<F>>>) {
            target_.fn = f;
            call_ = [](const Target& t, Args... args) -> R { return t.fn(std::forward<Args>(args)...); };
        } else {
            target_.obj = const_cast<void*>(static_cast<const void*>(std::addressof(f)));
            call_ = [](const Target& t, Args... args) -> R {
                return (*static_cast<Stored*>(t.obj))(std::forward<Args>(args)...);
            };
        }
    }

    R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

private:
    union Target {
        void* obj;
        R (*fn)(Args...);
    };
    Target target_;
    R (*call_)(const Target&, Args...);
};
