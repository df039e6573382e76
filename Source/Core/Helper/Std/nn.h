#pragma once

// A not-null wrapper of an owning pointer (std::shared_ptr or std::unique_ptr). A function that returns
// or takes an `nn` promises that the object is there; the check happens once, where the wrapper is built.
//
//     flstd::nn<std::shared_ptr<Foo>> foo = flstd::nn_make_shared<Foo>(1, 2);
//     flstd::nn<std::unique_ptr<IBar>> bar = flstd::nn_checked(std::make_unique<Bar>());
//     std::shared_ptr<Foo> plain = foo;   // back to the nullable pointer
//
// Building one from a null pointer throws std::logic_error("nn_checked nullable is null"). A moved-from
// wrapper of a unique pointer is empty, like the unique pointer itself; it may only be destroyed or
// assigned to.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace flstd {

template <typename Ptr>
class nn {
public:
    using pointer_type = Ptr;
    using element_type = typename std::pointer_traits<Ptr>::element_type;

    // Takes the pointer; throws std::logic_error when it is null.
    explicit nn(Ptr ptr) : m_ptr(std::move(ptr)) {
        if (m_ptr == nullptr) throw std::logic_error("nn_checked nullable is null");
    }

    nn(std::nullptr_t) = delete;
    nn() = delete;

    nn(const nn&) = default;
    nn(nn&&) noexcept = default;
    nn& operator=(const nn&) = default;
    nn& operator=(nn&&) noexcept = default;

    // From a wrapper of a compatible pointer (for example derived to base class); never null.
    template <typename Other>
    requires(!std::is_same_v<Other, Ptr> && std::is_convertible_v<const Other&, Ptr>)
        nn(const nn<Other>& other)
        : m_ptr(other.as_nullable()) {}

    template <typename Other>
    requires(!std::is_same_v<Other, Ptr> && std::is_convertible_v<Other&&, Ptr>) nn(nn<Other>&& other)
        : m_ptr(std::move(other).as_nullable()) {}

    element_type& operator*() const { return *m_ptr; }
    element_type* operator->() const { return m_ptr.get(); }
    element_type* get() const { return m_ptr.get(); }

    // The wrapped pointer as its nullable type.
    const Ptr& as_nullable() const& { return m_ptr; }
    Ptr as_nullable() && { return std::move(m_ptr); }

    operator const Ptr&() const& { return m_ptr; }
    operator Ptr() && { return std::move(m_ptr); }

    // To another nullable pointer type the wrapped one converts to (for example a shared pointer of a
    // base class).
    template <typename Other>
    requires(!std::is_same_v<Other, Ptr> && std::is_convertible_v<const Ptr&, Other>) operator Other()
        const& {
        return Other(m_ptr);
    }

    template <typename Other>
    requires(!std::is_same_v<Other, Ptr> && std::is_convertible_v<Ptr&&, Other>) operator Other() && {
        return Other(std::move(m_ptr));
    }

private:
    Ptr m_ptr;
};

template <typename A, typename B>
bool operator==(const nn<A>& a, const nn<B>& b) {
    return a.get() == b.get();
}

template <typename A, typename B>
bool operator<(const nn<A>& a, const nn<B>& b) {
    return std::less<const void*>()(a.get(), b.get());
}

template <typename A, typename B>
bool operator==(const nn<A>& a, const B& b) {
    return a.as_nullable() == b;
}

// Wraps a pointer after checking it; throws std::logic_error("nn_checked nullable is null") when null.
template <typename Ptr>
nn<std::decay_t<Ptr>> nn_checked(Ptr&& ptr) {
    return nn<std::decay_t<Ptr>>(std::forward<Ptr>(ptr));
}

template <typename T, typename... Args>
nn<std::shared_ptr<T>> nn_make_shared(Args&&... args) {
    return nn<std::shared_ptr<T>>(std::make_shared<T>(std::forward<Args>(args)...));
}

template <typename T, typename... Args>
nn<std::unique_ptr<T>> nn_make_unique(Args&&... args) {
    return nn<std::unique_ptr<T>>(std::make_unique<T>(std::forward<Args>(args)...));
}

template <typename To, typename From>
nn<std::shared_ptr<To>> nn_static_pointer_cast(const nn<std::shared_ptr<From>>& from) {
    return nn<std::shared_ptr<To>>(std::static_pointer_cast<To>(from.as_nullable()));
}

}  // namespace flstd

template <typename Ptr>
struct std::hash<flstd::nn<Ptr>> {
    std::size_t operator()(const flstd::nn<Ptr>& value) const noexcept {
        return std::hash<const void*>()(value.get());
    }
};
