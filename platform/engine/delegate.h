#pragma once
// Delegate: a callable with an identity, so that subscribe/unsubscribe pairs work.
// Two delegates bound to the same object and member function (or the same free function)
// compare equal; a delegate made from a lambda is equal only to its own copies.
#include <functional>
#include <memory>
#include <utility>

namespace Kelvane {

using Callback = std::function<void()>;

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <auto Method, class T>
    static Delegate Bind(T* object) {
        Delegate d;
        d.object_ = const_cast<void*>(static_cast<const void*>(object));
        d.invoke_ = &InvokeMember<Method, T>;
        d.method_ = &MethodTag<Method>::id;
        return d;
    }

    template <auto Function>
    static Delegate Bind() {
        Delegate d;
        d.invoke_ = &InvokeFree<Function>;
        d.method_ = &MethodTag<Function>::id;
        return d;
    }

    // A lambda or other callable: its identity is its own storage.
    template <class F>
    static Delegate From(F&& callable) {
        Delegate d;
        d.callable_ = std::make_shared<std::function<R(Args...)>>(std::forward<F>(callable));
        d.object_ = d.callable_.get();
        d.invoke_ = &InvokeCallable;
        d.method_ = d.object_;
        return d;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... args) const { return invoke_(object_, std::forward<Args>(args)...); }

    const void* Target() const { return object_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.object_ == b.object_ && a.method_ == b.method_;
    }

private:
    using Invoker = R (*)(void*, Args&&...);

    // Identity of a bound function. Function addresses can't serve: optimisers merge
    // identical trampolines, while distinct variables keep distinct addresses.
    template <auto Function>
    struct MethodTag {
        static constexpr char id = 0;
    };

    template <auto Method, class T>
    static R InvokeMember(void* object, Args&&... args) {
        return (static_cast<T*>(object)->*Method)(std::forward<Args>(args)...);
    }
    template <auto Function>
    static R InvokeFree(void*, Args&&... args) {
        return Function(std::forward<Args>(args)...);
    }
    static R InvokeCallable(void* object, Args&&... args) {
        return (*static_cast<std::function<R(Args...)>*>(object))(std::forward<Args>(args)...);
    }

    void* object_ = nullptr;
    Invoker invoke_ = nullptr;
    const void* method_ = nullptr;
    std::shared_ptr<std::function<R(Args...)>> callable_;
};

}  // namespace Kelvane
