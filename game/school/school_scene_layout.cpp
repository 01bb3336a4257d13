/*
 * Puts up the fixed scenery of the school from simple shapes, with one builder for each part of
 * the grounds, all called from build_school_grounds. The ground's top is at y = 0, the rooms stand
 * side by side along x, and z grows from the entrance towards the back wall. Which helper makes a
 * shape decides how it behaves: kit::solid blocks characters and the navigation mesh, while
 * kit::box and kit::shape are only seen unless a collider is added. Parent objects are mostly left
 * at the origin, so the numbers inside the builders are world coordinates except where a parent
 * has been moved.
 */
#include "game/school/school_scene_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "game/core/scene_kit.h"
#include "game/school/rolling_wheel.h"

namespace game::school_layout {
namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;

// Indexed by room number like room_floor, room_x and room_names. Changing the order of the rooms
// means changing all of these tables together.
const glm::vec4 room_colour[RoomCount] = {colour::red, colour::blue, colour::purple, colour::school_orange,
                                          colour::green};
const glm::vec4 room_floor[RoomCount] = {
    {1.0f, 0.90f, 0.86f, 1.0f}, {0.86f, 0.92f, 1.0f, 1.0f}, {0.93f, 0.88f, 1.0f, 1.0f},
    {1.0f, 0.94f, 0.82f, 1.0f}, {0.88f, 1.0f, 0.88f, 1.0f}};

// A wall from (x0, z0) to (x1, z1) along one axis, standing on the ground.
GameObject* wall(World& world, GameObject* parent, float x0, float z0, float x1, float z1, glm::vec4 c,
                 float height = wall_height) {
    // The centre lies at half the height, which puts the wall's foot at y = 0.
    const glm::vec3 centre{(x0 + x1) * 0.5f, height * 0.5f, (z0 + z1) * 0.5f};
    // The axis along which both ends agree has length zero and is raised to wall_thickness. A wall
    // from (-5, 2) to (5, 2) becomes 10 long in x and wall_thickness deep in z. The ends may come
    // in either order, but a slanted pair would give a filled block instead of a wall.
    const glm::vec3 size{std::max(std::abs(x1 - x0), wall_thickness), height, std::max(std::abs(z1 - z0), wall_thickness)};
    return kit::solid(world, "Wall", parent, centre, size, c);
}

// Seen from below only, where the sun never reaches: drawn unlit so rooms stay bright.
void ceiling(World& world, GameObject* parent, glm::vec3 centre, glm::vec2 size) {
    // size.y is the extent along z. The sheet has no collider.
    kit::box(world, "Ceiling", parent, centre, {size.x, 0.02f, size.y}, glm::vec4(0.96f, 0.94f, 0.88f, 1.0f))
        ->get_component<engine::MeshRenderer>()
        ->unlit = true;
}

void tree(World& world, GameObject* parent, float x, float z, float scale = 1.0f) {
    GameObject* t = world.create("Tree", parent);
    t->transform().set_local_position({x, 0.0f, z});
    // The scale goes into the measurements and not into the transform, so the collider and the
    // obstacle below have to use the same scaled trunk. At scale 1 the trunk is 2.4 high and the
    // crown is centred at 3.0, overlapping its top.
    const glm::vec3 trunk{0.5f * scale, 2.4f * scale, 0.5f * scale};
    kit::shape(world, "Trunk", t, MeshShape::Cylinder, {0.0f, trunk.y * 0.5f, 0.0f}, trunk, colour::brown);
    kit::shape(world, "Crown", t, MeshShape::Sphere, {0.0f, 3.0f * scale, 0.0f}, glm::vec3(2.6f * scale),
               glm::vec4(0.20f, 0.62f, 0.25f, 1.0f));
    // Only the trunk blocks. The crown has no collider, so characters pass beneath it.
    auto* body = t->add_component<engine::BoxCollider>();
    body->size = trunk;
    body->center = {0.0f, trunk.y * 0.5f, 0.0f};
    // The obstacle repeats the collider's box. If the two differed, paths could lead into the
    // trunk or keep away from free ground.
    t->add_component<engine::NavMeshSource>(engine::NavArea::Obstacle, trunk, glm::vec3(0.0f, trunk.y * 0.5f, 0.0f));
}

// A door leaf in a gap of the wall at z: it rests open; the "Door" trigger and its clips let the
// school props swing it closed behind the child and open again.
void door_prop(World& world, GameObject* parent, float x, float z, float half_width) {
    GameObject* door = world.create("SchoolDoor", parent);
    door->set_tag("Door");
    door->transform().set_local_position({x, 0.0f, z});
    auto* trigger = door->add_component<engine::BoxCollider>();
    trigger->is_trigger = true;
    // Centred on the wall, the trigger reaches 1.5 to either side of it along z, so it is entered
    // from both directions before the doorway itself.
    trigger->size = {half_width * 2.0f, 2.8f, 3.0f};
    trigger->center = {0.0f, 1.4f, 0.0f};
    // The hinge sits at the left edge of the gap and the leaf hangs half a width away from it.
    // Turning the hinge therefore swings the leaf about its edge and not about its middle.
    GameObject* hinge = world.create("Hinge", door);
    hinge->transform().set_local_position({-half_width, 0.0f, 0.0f});
    // The resting angle equals the last key of the opening clip and the first key of the closing
    // clip, so the first closing starts without a jump.
    hinge->transform().set_local_euler_angles({0.0f, -100.0f, 0.0f});
    // The leaf is 0.1 narrower than the gap, which leaves 0.05 free on each side when it is
    // closed.
    const glm::vec3 leaf_size{half_width * 2.0f - 0.1f, 2.8f, 0.08f};
    GameObject* leaf = kit::box(world, "Leaf", hinge, {half_width, 1.4f, 0.0f}, leaf_size,
                                glm::vec4(0.70f, 0.45f, 0.25f, 1.0f));
    // Nobody bumps into the leaf, but the follow camera does not look through it: a door closing
    // behind the child pulls the camera in front of it instead of leaving it staring at the wood.
    auto* sight = leaf->add_component<engine::BoxCollider>();
    sight->is_trigger = true;
    sight->blocks_sight = true;
    sight->size = leaf_size;
    auto* animation = door->add_component<engine::Animation>();
    // Nothing may play by itself at the start, or the door would leave its open resting position.
    animation->play_automatically = false;
    engine::AnimationClip open("School DooropenAnimation");
    // The clips find their target by the child name "Hinge", so that object must keep its name and
    // stay directly under the door. Both swings take 0.6 seconds.
    open.euler_rotation("Hinge", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.6f, {0.0f, -100.0f, 0.0f}}});
    engine::AnimationClip close("School DoorCloseAnimation");
    close.euler_rotation("Hinge", {{0.0f, {0.0f, -100.0f, 0.0f}}, {0.6f, {0.0f, 0.0f, 0.0f}}});
    animation->add_clip(std::move(open));
    animation->add_clip(std::move(close));
}

void ground(World& world) {
    // A slab 0.2 thick centred at -0.1 has its top at y = 0, the level from which the other
    // heights are measured.
    GameObject* g = kit::box(world, "Ground", nullptr, {0.0f, -0.1f, 0.0f}, {2 * ground_half, 0.2f, 2 * ground_half},
                             colour::school_grass);
    g->add_component<engine::BoxCollider>()->size = {2 * ground_half, 0.2f, 2 * ground_half};
    // This is the walkable surface that the obstacles of the solids are taken out of. Floors,
    // paths and lawns add no source of their own.
    g->add_component<engine::NavMeshSource>(engine::NavArea::Walkable, glm::vec3(2 * ground_half, 0.2f, 2 * ground_half));

    GameObject* fence = world.create("Fence");
    // The fence stands 0.3 inside the edge of the ground, so a character is stopped before the
    // slab ends.
    const float e = ground_half - 0.3f;
    const glm::vec4 fc{1.0f, 1.0f, 1.0f, 1.0f};
    wall(world, fence, -e, -e, e, -e, fc, 1.2f);
    wall(world, fence, -e, e, e, e, fc, 1.2f);
    wall(world, fence, -e, -e, -e, e, fc, 1.2f);
    wall(world, fence, e, -e, e, e, fc, 1.2f);

    GameObject* paths = world.create("Paths");
    // Half of the 0.03 thickness, so the paths rest on the ground with their tops just above it
    // and do not flicker against it. They have no collider. Where two of them cross, their tops
    // coincide, which does not show because the colour is the same.
    const float y = 0.015f;
    kit::box(world, "MainPath", paths, {0.0f, y, -21.0f}, {4.0f, 0.03f, 58.0f}, colour::path);
    kit::box(world, "CrossPath", paths, {0.0f, y, -20.0f}, {74.0f, 0.03f, 3.0f}, colour::path);
    kit::box(world, "FrontPath", paths, {0.0f, y, 5.0f}, {70.0f, 0.03f, 3.0f}, colour::path);

    GameObject* trees = world.create("Trees");
    // The rows leave out z = -20, where the cross path runs. At x = -5 and 5 they stay clear of
    // the main path, which reaches only 2 to either side.
    for (float z : {-40.0f, -30.0f, -10.0f, 0.0f}) {
        tree(world, trees, -5.0f, z);
        tree(world, trees, 5.0f, z);
    }
    for (float x : {-28.0f, -18.0f, 18.0f, 28.0f}) tree(world, trees, x, -32.0f, 1.2f);
    for (float x : {-50.0f, -42.0f}) tree(world, trees, x, 48.0f, 1.3f);
    for (float x : {-20.0f, 0.0f, 20.0f}) tree(world, trees, x, 48.0f, 1.3f);
}

// `xc` is the room's middle in world x. The room object itself has not been moved, so positions
// under it are world positions, here and in the other furnish functions.
void furnish_class(World& world, GameObject* room, float xc, int index) {
    kit::box(world, "Board", room, {xc, 2.6f, board_z()}, {9.0f, 3.2f, 0.1f}, colour::board);
    // The board's front face is 0.05 before its centre, so an offset of 0.08 puts the letters 0.03
    // in front of it. The background has alpha 0, which lets the board show through.
    kit::sign(world, index == ClassA ? "A B C" : "1 2 3", room, {xc, 3.6f, board_z() - 0.08f}, 0.0f, 0.6f,
              glm::vec4(0.0f));
    kit::solid(world, "TeacherDesk", room, {xc - 4.0f, 0.45f, 33.6f}, {2.2f, 0.9f, 1.0f}, colour::brown);
    const glm::vec4 desk[2] = {colour::yellow, colour::pink};
    // One counter runs through the desks and on into the posters. With three desks to a row the
    // colours alternate across rows too: yellow, pink, yellow and then pink, yellow, pink.
    int n = 0;
    for (float z : {25.6f, 29.2f})
        for (float dx : {-3.6f, 0.0f, 3.6f}) {
            kit::solid(world, "Desk", room, {xc + dx, 0.4f, z}, {1.6f, 0.8f, 0.8f}, desk[n++ % 2]);
            // Chairs are plain boxes without a collider, so a character can take the place of one.
            // The desks in front of them are solid.
            kit::box(world, "Chair", room, {xc + dx, 0.25f, z - 0.9f}, {0.6f, 0.5f, 0.5f}, colour::blue);
        }
    // The counter arrives here at 6 and goes up by two per pass. The left poster gets an even
    // number each time and is yellow, while the right one takes room colours 7 % 5 = 2, 9 % 5 = 4
    // and 11 % 5 = 1.
    for (float dz : {20.0f, 26.0f, 32.0f}) {
        kit::box(world, "Poster", room, {xc - room_width * 0.5f + 0.45f, 2.6f, dz}, {0.05f, 1.4f, 1.8f},
                 desk[n++ % 2]);
        kit::box(world, "Poster", room, {xc + room_width * 0.5f - 0.45f, 2.6f, dz}, {0.05f, 1.4f, 1.8f},
                 room_colour[(n++) % RoomCount]);
    }
}

void furnish_library(World& world, GameObject* room, float xc) {
    const glm::vec4 books[4] = {colour::red, colour::blue, colour::yellow, colour::green};
    // `side` mirrors the shelves: it picks the wall, and below it also turns the books towards the
    // middle of the room.
    for (float side : {-1.0f, 1.0f}) {
        const float x = xc + side * (room_width * 0.5f - 0.85f);
        for (int i = 0; i < 3; ++i) {
            // The shelves stand at 21.0, 25.8 and 30.6. Each is 3.6 long, which leaves gaps of
            // 1.2.
            const float z = 21.0f + i * 4.8f;
            kit::solid(world, "Bookshelf", room, {x, 1.2f, z}, {0.9f, 2.4f, 3.6f}, colour::brown);
            // A shelf is 0.9 deep, so its front is 0.45 from its centre. At 0.46 the strip of
            // books pokes out a little and is not hidden inside the solid box. Adding i to the row
            // shifts the colours by one from shelf to shelf.
            for (int row = 0; row < 3; ++row)
                kit::box(world, "Books", room, {x - side * 0.46f, 0.5f + row * 0.7f, z}, {0.05f, 0.45f, 3.2f},
                         books[(i + row) % 4]);
        }
    }
    GameObject* tv = kit::box(world, "LibraryTVScreen", room, {xc, 2.6f, board_z()}, {6.0f, 3.2f, 0.12f}, colour::dark);
    // Picture and title are children of the screen and use its local coordinates. The screen's
    // front is at -0.06, the picture's at -0.08 and the title lies at -0.1, so each layer is in
    // front of the one before.
    kit::box(world, "Picture", tv, {0.0f, 0.0f, -0.07f}, {5.6f, 2.8f, 0.02f}, glm::vec4(0.45f, 0.80f, 1.0f, 1.0f));
    kit::sign(world, "Story Time", tv, {0.0f, 0.0f, -0.1f}, 0.0f, 0.55f, glm::vec4(0.0f));
    kit::solid(world, "ReadingTable", room, {xc, 0.4f, 29.4f}, {2.4f, 0.8f, 1.0f}, colour::yellow);
    kit::solid(world, "ReadingTable", room, {xc, 0.4f, 24.8f}, {2.4f, 0.8f, 1.0f}, colour::pink);
    kit::box(world, "Chair", room, {xc, 0.25f, 28.4f}, {0.6f, 0.5f, 0.5f}, colour::blue);
}

void furnish_canteen(World& world, GameObject* room, float xc) {
    kit::solid(world, "Counter", room, {xc, 0.55f, 34.4f}, {10.0f, 1.1f, 1.2f}, glm::vec4(0.85f, 0.85f, 0.9f, 1.0f));
    const glm::vec4 food[4] = {colour::red, colour::yellow, colour::green, colour::school_orange};
    // Six dishes in steps of 1.6 run from -4 to 4 around the room's middle. The counter's top is
    // at 1.1, so a sphere of size 0.5 centred at 1.25 sinks in by 0.1 and looks set down.
    for (int i = 0; i < 6; ++i)
        kit::shape(world, "Dish", room, MeshShape::Sphere, {xc - 4.0f + i * 1.6f, 1.25f, 34.4f}, glm::vec3(0.5f),
                   food[i % 4]);
    kit::sign(world, "Yummy Lunch", room, {xc, 3.8f, board_z() - 0.05f}, 0.0f, 0.6f, colour::school_orange);
    // Each table has one bench, on the side away from the door. The bench begins 0.3 behind the
    // table's edge, and both are solid.
    for (float z : {24.2f, 29.4f}) {
        kit::solid(world, "LongTable", room, {xc, 0.4f, z}, {8.0f, 0.8f, 1.2f}, colour::white);
        kit::solid(world, "Bench", room, {xc, 0.22f, z + 1.1f}, {7.0f, 0.45f, 0.4f}, colour::blue);
    }
}

void furnish_auditorium(World& world, GameObject* room, float xc) {
    // The stage is a solid block 1.0 high, so characters on the floor are stopped at its front
    // edge, z = 30.7.
    kit::solid(world, "Stage", room, {xc, 0.5f, 33.2f}, {room_width - 0.6f, 1.0f, 5.0f},
               glm::vec4(0.60f, 0.38f, 0.22f, 1.0f));
    for (float side : {-1.0f, 1.0f})
        kit::box(world, "Curtain", room, {xc + side * 5.2f, 2.9f, 34.6f}, {1.6f, 3.8f, 0.3f}, colour::red);
    kit::sign(world, "Welcome!", room, {xc, 4.6f, board_z() - 0.05f}, 0.0f, 0.5f, colour::purple);
    const glm::vec4 seat[2] = {colour::red, colour::purple};
    // There are two blocks to a row, so the left ones come out red and the right ones purple. Each
    // is 4 wide and centred 3 from the middle, which keeps an aisle 2 wide in line with the door.
    int n = 0;
    for (float z : {22.4f, 24.6f, 26.8f})
        for (float dx : {-3.0f, 3.0f})
            kit::solid(world, "SeatRow", room, {xc + dx, 0.3f, z}, {4.0f, 0.6f, 0.6f}, seat[n++ % 2]);
}

void main_building(World& world) {
    GameObject* b = world.create("MainBuilding");
    const float w = building_half_width;
    // Front wall with the entrance, the back and the sides.
    wall(world, b, -w, building_front, -entrance_half_width, building_front, colour::wall);
    // The front wall is made of two pieces that end at the entrance's edges. The gap between them
    // is the way in and is filled by the door further down.
    wall(world, b, entrance_half_width, building_front, w, building_front, colour::wall);
    wall(world, b, -w, building_back, w, building_back, colour::wall);
    wall(world, b, -w, building_front, -w, building_back, colour::wall);
    wall(world, b, w, building_front, w, building_back, colour::wall);
    // Over the entrance: solid but high, so it takes nothing from the walkable floor.
    GameObject* lintel = kit::box(world, "Lintel", b, {0.0f, 4.1f, building_front},
                                  {2 * entrance_half_width, 1.8f, wall_thickness}, colour::wall);
    // The collider is added by hand because kit::solid would also add a navigation obstacle over
    // the doorway. The lintel's lower edge is at 4.1 - 0.9 = 3.2, above the door leaf's 2.8.
    lintel->add_component<engine::BoxCollider>()->size = {2 * entrance_half_width, 1.8f, wall_thickness};
    kit::sign(world, "Sunny Hill School", b, {0.0f, 6.0f, building_front - 0.3f}, 0.0f, 1.4f, colour::blue);
    door_prop(world, b, 0.0f, building_front, entrance_half_width);
    kit::box(world, "CorridorFloor", b, {0.0f, 0.01f, (building_front + rooms_front) * 0.5f},
             {2 * w, 0.02f, rooms_front - building_front}, glm::vec4(0.95f, 0.95f, 0.92f, 1.0f));
    // The ceiling hangs just under the roof, whose underside is at wall_height. From inside, the
    // unlit sheet is seen in place of the roof's shaded underside.
    ceiling(world, b, {0.0f, wall_height - 0.02f, (building_front + rooms_front) * 0.5f},
            {2 * w, rooms_front - building_front});
    kit::box(world, "CorridorRoof", b, {0.0f, wall_height + 0.1f, (building_front + rooms_front) * 0.5f},
             {2 * w + 0.4f, 0.2f, rooms_front - building_front + 0.4f}, colour::yellow);

    // The rooms' front wall, with one door in the middle of each room, and the partitions.
    float x = -w;
    // `x` holds the end of the last door gap. Each pass builds from there to the next door's left
    // edge and then jumps to its right edge, so room_x has to rise from room to room. The piece
    // after the last door is added behind the loop.
    for (int r = 0; r < RoomCount; ++r) {
        const float xc = room_x[static_cast<std::size_t>(r)];
        wall(world, b, x, rooms_front, xc - door_half_width, rooms_front, colour::wall);
        x = xc + door_half_width;
    }
    wall(world, b, x, rooms_front, w, rooms_front, colour::wall);
    // Partitions stand only between neighbours, one fewer than there are rooms. The outer sides
    // are closed by the building's own side walls.
    for (int r = 0; r + 1 < RoomCount; ++r) {
        const float px = room_x[static_cast<std::size_t>(r)] + room_width * 0.5f;
        wall(world, b, px, rooms_front, px, building_back, colour::wall);
    }

    for (int r = 0; r < RoomCount; ++r) {
        const float xc = room_x[static_cast<std::size_t>(r)];
        // The room is a grouping object at the building's origin, so xc has to be part of every
        // position under it.
        GameObject* room = world.create(std::string(room_names[static_cast<std::size_t>(r)]) + " Room", b);
        const float depth = building_back - rooms_front;
        kit::box(world, "Floor", room, {xc, 0.01f, rooms_front + depth * 0.5f}, {room_width, 0.02f, depth},
                 room_floor[r]);
        kit::box(world, "Roof", room, {xc, wall_height + 0.1f, rooms_front + depth * 0.5f},
                 {room_width + 0.2f, 0.2f, depth + 0.2f}, room_colour[r]);
        ceiling(world, room, {xc, wall_height - 0.02f, rooms_front + depth * 0.5f}, {room_width, depth});
        kit::sign(world, room_names[static_cast<std::size_t>(r)], room, {xc, 4.0f, rooms_front - 0.3f}, 0.0f, 0.7f,
                  room_colour[r]);
        // The leaf is as wide as the gap left in the front wall, since both use door_half_width.
        // Changing one alone would leave a slit or push the leaf into the wall.
        door_prop(world, room, xc, rooms_front, door_half_width);
        // Every number without a case of its own ends up as an auditorium, so a room added to the
        // list needs a case here as well.
        switch (r) {
            case ClassA:
            case ClassB: furnish_class(world, room, xc, r); break;
            case Library: furnish_library(world, room, xc); break;
            case Canteen: furnish_canteen(world, room, xc); break;
            default: furnish_auditorium(world, room, xc); break;
        }
    }
}

void green_area_grounds(World& world) {
    GameObject* g = world.create("GreenArea");
    // Raised by half its thickness, the lawn rests on the ground. It has no collider, so
    // characters stand on the ground slab.
    kit::box(world, "Lawn", g, green_area + glm::vec3(0.0f, 0.02f, 0.0f),
             {green_area_size.x, 0.04f, green_area_size.y}, colour::lawn);
    // Turned by -90 degrees, the sign faces +x instead of -z.
    kit::sign(world, "Green Area", g, {green_area.x + green_area_size.x * 0.5f + 0.5f, 2.8f, -16.0f}, -90.0f, 0.9f,
              colour::green);
    kit::box(world, "SignPost", g, {green_area.x + green_area_size.x * 0.5f + 0.6f, 1.2f, -16.0f},
             {0.2f, 2.4f, 0.2f}, colour::brown);
    const glm::vec4 flowers[3] = {colour::pink, colour::yellow, colour::purple};
    // The beds run from z = -24 to 24 in steps of 9.6, and the three colours repeat once. They
    // have no collider and can be walked through, unlike the trees and the bench.
    for (int i = 0; i < 6; ++i)
        kit::shape(world, "Flowers", g, MeshShape::Cylinder, {green_area.x - 9.0f, 0.15f, -24.0f + i * 9.6f},
                   {1.6f, 0.3f, 1.6f}, flowers[i % 3]);
    for (float z : {-26.0f, -10.0f, 10.0f, 26.0f}) tree(world, g, green_area.x - 10.5f, z);
    kit::solid(world, "Bench", g, {green_area.x + 9.0f, 0.25f, 20.0f}, {0.6f, 0.5f, 3.0f}, colour::school_orange);
}

void stadium_grounds(World& world) {
    GameObject* s = world.create("Stadium");
    const float x = track_start.x;
    // The strip is centred at z = -6 and 72 long, so it reaches from -42 to 30. The finish line at
    // 28 leaves 2 of track behind it.
    kit::box(world, "Track", s, {x, 0.02f, -6.0f}, {8.0f, 0.04f, 72.0f}, colour::track);
    // Five lanes of 1.6 m, the middle one ahead of the race's start; the hurdles come with the race.
    for (float lane : {-2.4f, -0.8f, 0.8f, 2.4f})
        kit::box(world, "LaneLine", s, {x + lane, 0.045f, -6.0f}, {0.08f, 0.01f, 72.0f}, colour::white);
    // The line lies 1.0 ahead of track_start, so a runner placed there stands behind it. At 0.045
    // and 0.01 thick it sits exactly on the track's top at 0.04.
    kit::box(world, "StartLine", s, {x, 0.045f, track_start.z + 1.0f}, {8.0f, 0.01f, 0.3f}, colour::white);
    kit::box(world, "FinishLine", s, {x, 0.045f, 28.0f}, {8.0f, 0.01f, 0.3f}, colour::white);

    kit::box(world, "Pitch", s, pitch + glm::vec3(0.0f, 0.02f, 0.0f), {pitch_size.x, 0.04f, pitch_size.y},
             glm::vec4(0.30f, 0.72f, 0.32f, 1.0f));
    kit::box(world, "HalfwayLine", s, pitch + glm::vec3(0.0f, 0.045f, 0.0f), {pitch_size.x, 0.01f, 0.12f},
             colour::white);
    kit::shape(world, "CentreSpot", s, MeshShape::Cylinder, pitch + glm::vec3(0.0f, 0.045f, 0.0f), {2.4f, 0.01f, 2.4f},
               glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
    // Both goals come from the same numbers, with `end` choosing the side. Each stands 0.3 inside
    // the end of the pitch.
    for (float end : {-1.0f, 1.0f}) {
        const float z = pitch.z + end * (pitch_size.y * 0.5f - 0.3f);
        kit::solid(world, "GoalPost", s, {pitch.x - 1.6f, 1.0f, z}, {0.15f, 2.0f, 0.15f}, colour::white);
        kit::solid(world, "GoalPost", s, {pitch.x + 1.6f, 1.0f, z}, {0.15f, 2.0f, 0.15f}, colour::white);
        // The posts' centres are 3.2 apart, and one post width of 0.15 more makes the bar flush
        // with their outer sides. Unlike the posts, the bar does not block.
        kit::box(world, "Crossbar", s, {pitch.x, 2.0f, z}, {3.35f, 0.15f, 0.15f}, colour::white);
    }
    kit::solid(world, "Stand", s, {58.4f, 1.0f, -5.0f}, {2.0f, 2.0f, 40.0f}, colour::blue);
    kit::sign(world, "Stadium", s, {36.5f, 3.4f, -24.0f}, 90.0f, 1.0f, colour::red);
    kit::box(world, "SignPost", s, {36.4f, 1.6f, -24.0f}, {0.2f, 3.2f, 0.2f}, colour::brown);
}

void bus_stop(World& world) {
    GameObject* stop = world.create("BusStop");
    // The body's origin is its centre, 1.8 above the stop's ground, and the sign and windows use
    // coordinates local to it. Their z of 1.62 is just outside the side face at 1.6.
    GameObject* bus_body = kit::solid(world, "Bus", stop, bus + glm::vec3(0.0f, 1.8f, 0.0f), {11.0f, 3.0f, 3.2f},
                                      colour::yellow);
    kit::sign(world, "Bus", bus_body, {3.0f, 0.2f, 1.62f}, 180.0f, 0.8f, colour::school_orange);
    for (int i = 0; i < 4; ++i)
        kit::box(world, "Window", bus_body, {-4.0f + i * 2.2f, 0.6f, 1.62f}, {1.6f, 0.9f, 0.02f},
                 glm::vec4(0.55f, 0.80f, 1.0f, 1.0f));
    for (float x : {-3.6f, 3.6f})
        for (float z : {-1.6f, 1.6f}) {
            // The wheels hang from the stop, not from the body, so moving the body object alone
            // would leave them behind.
            GameObject* wheel = kit::shape(world, "Wheel", stop, MeshShape::Cylinder, bus + glm::vec3(x, 0.5f, z),
                                           {1.0f, 0.3f, 1.0f}, colour::dark);
            // A cylinder's axis is its local y. The quarter turn about x lays it along z, across
            // the bus, as an axle runs.
            wheel->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
            // A hub and a bar across it on the outer side (the wheel's local y points out at +z)
            // show the wheel turning as the bus drives in.
            const float out = z > 0.0f ? 1.0f : -1.0f;
            // The wheel's outer face is 0.15 from its centre. The hub reaches to 0.175 and the
            // spoke to 0.19, so each stands out from the part beneath it and stays visible.
            kit::shape(world, "Hub", wheel, MeshShape::Cylinder, {0.0f, out * 0.16f, 0.0f}, {0.45f, 0.03f, 0.45f},
                       glm::vec4(0.70f, 0.72f, 0.75f, 1.0f));
            kit::box(world, "Spoke", wheel, {0.0f, out * 0.175f, 0.0f}, {0.8f, 0.03f, 0.12f}, colour::white);
            wheel->add_component<RollingWheel>();
        }
    GameObject* shelter = world.create("Shelter", stop);
    // The shelter itself is moved, so the positions of its parts are local to it. Only the two
    // posts block, and the space under the roof stays open to walk through.
    shelter->transform().set_local_position({7.5f, 0.0f, -48.5f});
    kit::box(world, "ShelterRoof", shelter, {0.0f, 2.6f, 0.0f}, {4.0f, 0.15f, 1.8f}, colour::red);
    for (float x : {-1.8f, 1.8f}) kit::solid(world, "ShelterPost", shelter, {x, 1.3f, -0.7f}, {0.15f, 2.6f, 0.15f}, colour::dark);
    kit::sign(world, "Bus Stop", shelter, {0.0f, 3.2f, 0.0f}, 180.0f, 0.6f, colour::blue);
}

}  // namespace

// Each builder creates its own top objects and takes nothing from the one before, so the order of
// the calls decides only the order of creation.
void build_school_grounds(World& world) {
    GameObject* sun = world.create("Sun");
    sun->transform().set_euler_angles({50.0f, -30.0f, 0.0f});
    sun->add_component<engine::DirectionalLight>();
    ground(world);
    main_building(world);
    green_area_grounds(world);
    stadium_grounds(world);
    bus_stop(world);
}

}  // namespace game::school_layout
