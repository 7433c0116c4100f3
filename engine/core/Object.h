#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

// Base of everything the engine owns and may destroy (scene objects, components). Its lifetime token
// outlives it, so a weak reference can tell that the object is gone.
class Object {
public:
    Object() : _life(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->alive = false; }

    struct Life {
        bool alive = true;
    };
    const std::shared_ptr<Life>& LifeToken() const { return _life; }

    // True once Destroy has been asked for; the object itself goes at the end of the frame.
    bool IsDestroying() const { return _destroying; }
    // Marks the object as being destroyed; false when it already was.
    bool MarkDestroying() { return !std::exchange(_destroying, true); }

private:
    bool _destroying = false;
    std::shared_ptr<Life> _life;
};

// The lifetime token of `object` when it is an engine object, also when it is seen through one of its
// interfaces; null otherwise.
template <class T> std::shared_ptr<Object::Life> LifeOf(const T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return object ? object->LifeToken() : nullptr;
    } else {
        const auto* engineObject = dynamic_cast<const Object*>(object);
        return engineObject ? engineObject->LifeToken() : nullptr;
    }
}

// A non-owning reference that reads as empty once its object is destroyed. `T` may be an interface of
// an engine object; anything else reads as empty.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : _object(object), _life(LifeOf(object)) {}

    T* Get() const { return _life && _life->alive ? _object : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = WeakRef(); }

private:
    T* _object = nullptr;
    std::shared_ptr<Object::Life> _life;
};

// Wraps a callback so that it does nothing once `owner` is destroyed: every late network answer goes
// through one of these.
template <class F> auto Guarded(const Object& owner, F f) {
    return [life = owner.LifeToken(), f = std::move(f)](auto&&... args) {
        if (life->alive) f(std::forward<decltype(args)>(args)...);
    };
}

} // namespace Engine
