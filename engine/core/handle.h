#pragma once
// Ref<T>: a weak handle to a game object or component. It reads as empty once its target is destroyed
// (even while the memory is still held until the end of the frame), so a field can never dangle.
#include <cstddef>
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    // From a live raw pointer (components and objects are always owned by shared pointers).
    Ref(T* raw) {
        if (raw) ptr_ = std::static_pointer_cast<T>(raw->shared_from_this());
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        auto p = ptr_.lock();
        if (!p || p->destroyed()) return nullptr;
        return p.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
