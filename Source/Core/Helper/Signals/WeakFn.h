#pragma once

// Weak-function binders: a call of a member function (or of any function object) that is tied to a weak
// reference of an object and does nothing once that object is gone. Completion handlers, timer callbacks and
// signal slots are built this way so that a callback arriving after its owner was destroyed is dropped.
//
//   auto slot = flstd::weak_fn(&Model::OnChanged, weakModel);              // void, ignored when gone
//   auto ask = flstd::weak_fn_or(false, &Model::IsReady, weakModel);       // false when gone
//   auto get = flstd::weak_fn_or_default<int>(&Model::Count, weakModel);   // int() when gone
//   auto run = flstd::weak_fn([](int v) { ... }, weakOwner);              // lambda runs only while owner
//   lives
//
// Arguments given after the object are stored and passed first; the call's own arguments follow them. When
// the target cannot take the call's arguments it is called with the stored arguments alone (a handler that
// re-reads state ignores what the signal passes). Placeholders (std::placeholders::_1 ..., or boost's) among
// the stored arguments pick the call's arguments by position instead, and the remaining call arguments are
// ignored: weak_fn(&Model::OnValue, weakModel, std::placeholders::_2) receives the new value of a property
// change (old, new).

#include <boost/is_placeholder.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace flstd {

// Result policy: when the object is gone the call returns the given value.
template <class R>
class weak_fn_value_policy {
public:
    using result_type = R;
    explicit weak_fn_value_policy(R value) : m_value(std::move(value)) {}
    R operator()() const { return m_value; }

private:
    R m_value;
};

// Result policy: when the object is gone the call returns a value-initialised R.
template <class R>
struct weak_fn_default_value_policy {
    using result_type = R;
    R operator()() const { return R(); }
};

namespace detail {

// Result policy: when the object is gone a call returning nothing does nothing.
struct weak_fn_ignore_void_policy {
    using result_type = void;
    void operator()() const noexcept {}
};

template <class T>
constexpr int PlaceholderIndex() {
    using D = std::decay_t<T>;
    if constexpr (std::is_placeholder_v < D >> 0) {
        return std::is_placeholder_v<D>;
    } else {
        return boost::is_placeholder<D>::value;
    }
}

// Target: a member function of the referenced object.
template <class MemFn>
class shared_ptr_mem_fn {
public:
    explicit shared_ptr_mem_fn(MemFn function) : m_function(function) {}

    template <class T, class... A>
    static constexpr bool kInvocable = std::is_invocable_v<const MemFn&, T&, A...>;

    template <class T, class... A>
    decltype(auto) operator()(T& object, A&&... args) const {
        return std::invoke(m_function, object, std::forward<A>(args)...);
    }

private:
    MemFn m_function;
};

// Target: a separate function object, called only while the referenced object exists.
template <class F>
class shared_ptr_object_fn {
public:
    explicit shared_ptr_object_fn(F function) : m_function(std::move(function)) {}

    template <class T, class... A>
    static constexpr bool kInvocable = std::is_invocable_v<const F&, A...>;

    template <class T, class... A>
    decltype(auto) operator()(T& /*object*/, A&&... args) const {
        return std::invoke(m_function, std::forward<A>(args)...);
    }

private:
    F m_function;
};

// The pre-bound arguments of a weak function (possibly none).
template <class... Bound>
class ArgumentStorage {
public:
    explicit ArgumentStorage(Bound... bound) : m_bound(std::move(bound)...) {}

    template <class Target, class T, class... CallArgs>
    decltype(auto) Invoke(const Target& target, T& object, CallArgs&&... callArgs) const {
        return InvokeIndexed(std::index_sequence_for<Bound...>{}, target, object,
                             std::forward<CallArgs>(callArgs)...);
    }

private:
    static constexpr bool kHasPlaceholders = ((PlaceholderIndex<Bound>() > 0) || ...);

    template <std::size_t I, class Tuple>
    decltype(auto) Resolve(Tuple& callArgs) const {
        using B = std::tuple_element_t<I, std::tuple<Bound...>>;
        constexpr int kIndex = PlaceholderIndex<B>();
        if constexpr (kIndex > 0) {
            static_assert(kIndex <= static_cast<int>(std::tuple_size_v<Tuple>),
                          "a placeholder refers to an argument the call does not pass");
            return std::get<kIndex - 1>(callArgs);
        } else {
            return std::get<I>(m_bound);
        }
    }

    template <std::size_t... I, class Target, class T, class... CallArgs>
    decltype(auto) InvokeIndexed(std::index_sequence<I...>, const Target& target, T& object,
                                 CallArgs&&... callArgs) const {
        if constexpr (kHasPlaceholders) {
            auto callTuple = std::forward_as_tuple(std::forward<CallArgs>(callArgs)...);
            return target(object, Resolve<I>(callTuple)...);
        } else if constexpr (Target::template kInvocable<T, const Bound&..., CallArgs&&...>) {
            return target(object, std::get<I>(m_bound)..., std::forward<CallArgs>(callArgs)...);
        } else {
            static_assert(
                Target::template kInvocable<T, const Bound&...>,
                "the target takes neither the stored arguments followed by the call's arguments nor "
                "the stored arguments alone");
            return target(object, std::get<I>(m_bound)...);
        }
    }

    std::tuple<Bound...> m_bound;
};

// The weak function: holds a weak reference to an object, a target and stored arguments. A call locks the
// weak reference; only when the object still exists is the target called, and the strong reference is held
// for the duration of that call. Otherwise the policy gives the result.
template <class Policy, class Target, class T, class Storage>
class weak_fn_and_ptr_data {
public:
    using result_type = typename Policy::result_type;

    weak_fn_and_ptr_data(Policy policy, Target target, std::weak_ptr<T> object, Storage arguments)
        : m_policy(std::move(policy)),
          m_target(std::move(target)),
          m_object(std::move(object)),
          m_arguments(std::move(arguments)) {}

    template <class... A>
    result_type operator()(A&&... args) const {
        if (const std::shared_ptr<T> strong = m_object.lock()) {
            if constexpr (std::is_void_v<result_type>) {
                m_arguments.Invoke(m_target, *strong, std::forward<A>(args)...);
                return;
            } else {
                return m_arguments.Invoke(m_target, *strong, std::forward<A>(args)...);
            }
        }
        return m_policy();
    }

    // The object the function is bound to (empty once it is gone).
    const std::weak_ptr<T>& Object() const noexcept { return m_object; }

private:
    Policy m_policy;
    Target m_target;
    std::weak_ptr<T> m_object;
    Storage m_arguments;
};

template <class T>
struct WeakTarget;
template <class T>
struct WeakTarget<std::shared_ptr<T>> {
    using type = T;
};
template <class T>
struct WeakTarget<std::weak_ptr<T>> {
    using type = T;
};

template <class F>
auto MakeTarget(F&& function) {
    using D = std::decay_t<F>;
    if constexpr (std::is_member_function_pointer_v<D>) {
        return shared_ptr_mem_fn<D>(function);
    } else {
        return shared_ptr_object_fn<D>(std::forward<F>(function));
    }
}

}  // namespace detail

// A weak function with an explicit result policy.
template <class Policy, class F, class Ptr, class... Bound>
auto weak_fn_with_policy(Policy policy, F&& function, const Ptr& object, Bound&&... bound) {
    using T = typename detail::WeakTarget<std::decay_t<Ptr>>::type;
    auto target = detail::MakeTarget(std::forward<F>(function));
    using Storage = detail::ArgumentStorage<std::decay_t<Bound>...>;
    return detail::weak_fn_and_ptr_data<Policy, decltype(target), T, Storage>(
        std::move(policy), std::move(target), std::weak_ptr<T>(object),
        Storage(std::forward<Bound>(bound)...));
}

// A weak function returning nothing; when the object is gone a call does nothing. The function is a member
// function of the object's class or any function object; the object is given by shared or weak pointer
// (only a weak reference is kept).
template <class F, class Ptr, class... Bound>
auto weak_fn(F&& function, const Ptr& object, Bound&&... bound) {
    return weak_fn_with_policy(detail::weak_fn_ignore_void_policy{}, std::forward<F>(function), object,
                               std::forward<Bound>(bound)...);
}

// A weak function returning R; when the object is gone a call returns the given value.
template <class R, class F, class Ptr, class... Bound>
auto weak_fn_or(R valueWhenGone, F&& function, const Ptr& object, Bound&&... bound) {
    return weak_fn_with_policy(weak_fn_value_policy<R>(std::move(valueWhenGone)), std::forward<F>(function),
                               object, std::forward<Bound>(bound)...);
}

// A weak function returning R; when the object is gone a call returns R().
template <class R, class F, class Ptr, class... Bound>
auto weak_fn_or_default(F&& function, const Ptr& object, Bound&&... bound) {
    return weak_fn_with_policy(weak_fn_default_value_policy<R>{}, std::forward<F>(function), object,
                               std::forward<Bound>(bound)...);
}

}  // namespace flstd
