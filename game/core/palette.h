#pragma once
// The game's one palette: bright, child-friendly colours, named once for every screen and the
// school's world. The screens (start-up, menu, settings, popups, rating, the lesson and lunch
// panels) and the school scene (its ground, buildings, children and HUD) drew from two lists that
// each had a grass and an orange, of slightly different shades; both shades are kept, named for
// where they are drawn, so nothing on screen changes.
#include <glm/glm.hpp>

namespace game::colour {

inline constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};

// The screens.
inline constexpr glm::vec4 sky{0.53f, 0.81f, 0.98f, 1.0f};
inline constexpr glm::vec4 sun{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr glm::vec4 screen_grass{0.36f, 0.78f, 0.36f, 1.0f};
inline constexpr glm::vec4 berry{0.93f, 0.33f, 0.50f, 1.0f};
inline constexpr glm::vec4 sea{0.22f, 0.55f, 0.95f, 1.0f};
inline constexpr glm::vec4 grape{0.58f, 0.38f, 0.88f, 1.0f};
inline constexpr glm::vec4 screen_orange{1.0f, 0.60f, 0.18f, 1.0f};
inline constexpr glm::vec4 cream{1.0f, 0.96f, 0.82f, 1.0f};
inline constexpr glm::vec4 ink{0.27f, 0.16f, 0.55f, 1.0f};
inline constexpr glm::vec4 grey{0.62f, 0.64f, 0.70f, 1.0f};
// Popups and the rating panel.
inline constexpr glm::vec4 butter{1.0f, 0.93f, 0.55f, 1.0f};
inline constexpr glm::vec4 yes_green{0.30f, 0.75f, 0.35f, 1.0f};
inline constexpr glm::vec4 no_red{0.93f, 0.36f, 0.38f, 1.0f};

// The school scene: its world, its children and its HUD.
inline constexpr glm::vec4 school_grass{0.45f, 0.78f, 0.35f, 1.0f};
inline constexpr glm::vec4 lawn{0.36f, 0.85f, 0.42f, 1.0f};
inline constexpr glm::vec4 path{0.93f, 0.84f, 0.62f, 1.0f};
inline constexpr glm::vec4 wall{0.98f, 0.93f, 0.80f, 1.0f};
inline constexpr glm::vec4 red{0.92f, 0.26f, 0.24f, 1.0f};
inline constexpr glm::vec4 school_orange{0.98f, 0.58f, 0.18f, 1.0f};
inline constexpr glm::vec4 yellow{1.0f, 0.86f, 0.15f, 1.0f};
inline constexpr glm::vec4 green{0.24f, 0.70f, 0.30f, 1.0f};
inline constexpr glm::vec4 blue{0.22f, 0.52f, 0.95f, 1.0f};
inline constexpr glm::vec4 purple{0.62f, 0.36f, 0.86f, 1.0f};
inline constexpr glm::vec4 pink{0.98f, 0.52f, 0.72f, 1.0f};
inline constexpr glm::vec4 brown{0.55f, 0.36f, 0.20f, 1.0f};
inline constexpr glm::vec4 dark{0.15f, 0.18f, 0.22f, 1.0f};
inline constexpr glm::vec4 board{0.12f, 0.36f, 0.26f, 1.0f};
inline constexpr glm::vec4 track{0.80f, 0.33f, 0.24f, 1.0f};

}  // namespace game::colour
