#pragma once
// Where things are in the school (metres, +x east, +z north, y up; the ground is 120 x 120 around the
// origin). The bus stop is in the south, the main building in the north with its five rooms in a
// row behind a corridor, the green area in the west and the stadium in the east. The school scene
// builds its grounds from this map (school/school_scene_layout.h), the outdoor places stand on it.
#include <array>

#include <glm/glm.hpp>

namespace game::school_layout {

inline constexpr float ground_half = 60.0f;
inline constexpr float wall_height = 5.0f;
inline constexpr float wall_thickness = 0.4f;

// Main building: front wall (with the entrance) at z = front, corridor up to z = rooms_front, the
// rooms from there to z = back, between x = -half_width and half_width.
inline constexpr float building_front = 8.0f;
inline constexpr float rooms_front = 16.0f;
inline constexpr float building_back = 36.0f;
inline constexpr float building_half_width = 32.0f;
inline constexpr float room_width = 12.8f;
inline constexpr float door_half_width = 1.6f;
inline constexpr float entrance_half_width = 2.0f;

enum Room { ClassA, ClassB, Library, Canteen, Auditorium, RoomCount };
// Centre x of each room, west to east.
inline constexpr std::array<float, RoomCount> room_x{-25.6f, -12.8f, 0.0f, 12.8f, 25.6f};
inline constexpr std::array<const char*, RoomCount> room_names{"Class A", "Class B", "Library", "Canteen",
                                                               "Auditorium"};

// The character starts at the bus stop, facing the school.
inline const glm::vec3 spawn{0.0f, 0.0f, -44.0f};
inline constexpr float spawn_yaw = 0.0f;

inline const glm::vec3 bus{0.0f, 0.0f, -53.5f};
inline const glm::vec3 green_area{-47.0f, 0.0f, 0.0f};
inline const glm::vec2 green_area_size{22.0f, 56.0f};
inline const glm::vec3 track_start{42.0f, 0.0f, -36.0f};
inline const glm::vec3 pitch{53.0f, 0.0f, -5.0f};
inline const glm::vec2 pitch_size{9.0f, 28.0f};

// Inside a room: the trigger near its door, the seat and the board (north wall).
inline float room_trigger_z() { return rooms_front + 3.0f; }
inline float seat_z() { return 28.3f; }
inline float board_z() { return building_back - wall_thickness * 0.5f - 0.06f; }

}  // namespace game::school_layout
