#pragma once
// A template: a builder function that fills a fresh root object (children, components, values).
// World::instantiate builds it with activation held, places it, then wakes it all at once.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
