/*
 * Adds a scene, loads it and runs one frame, so it is built on return.
 */
#include "tests/support/test_world.h"

namespace test {

int TestWorld::load_scene(const std::string& name, engine::SceneBuilder builder) {
    const int index = world_.scenes().add(name, std::move(builder));
    world_.scenes().load(index);
    frame();
    return index;
}

}  // namespace test
