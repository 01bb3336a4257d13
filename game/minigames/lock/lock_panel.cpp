/*
 * Builds the panel's object tree in code, from a prefab whose build function makes the safe, the
 * dial, the pointer, the card with its confirm button, the hints and the confetti below one board.
 * The builders pass results on by filling Refs in CombinationLockManager and LockSystem. So the
 * dial comes before the pointer, which needs its number text, and the pointer before the card,
 * which fills LockSystem's fields. In play, a mark entering the pointer's volume sets the current
 * number, and the confirm button has LockSystem take it.
 */
#include "game/minigames/lock/lock_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>


#include "engine/anim/tween.h"
#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/core/ui_kit.h"
#include "game/minigames/lock/combination_lock_manager.h"
#include "game/minigames/lock/lock_system.h"
#include "game/minigames/lock/lock_value.h"
#include "game/minigames/lock/on_mouse_d.h"
#include "game/minigames/lock/rotate_obj.h"
#include "game/minigames/lock/upright_children.h"
#include "game/minigames/screen_confetti.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ScreenRole;

// LockSystem splits an entry at each space and later compares the whole string with the entered
// numbers joined by one space. So an entry needs exactly three numbers from 0 to 9 with single
// spaces between them; a doubled space would add an empty fourth part.
const std::vector<std::string> kCombinations{"3 7 1", "5 2 8", "1 4 9", "6 0 3", "2 9 5", "8 1 6",
                                             "4 7 2", "9 3 5", "7 5 1", "1 2 3", "5 8 4", "2 6 9"};

constexpr int kMarks = 10;                 // the numbers 0 to 9
constexpr float kMarkStep = 360.0f / kMarks;

// Canvas units from the panel's centre, y up, on the 1280x720 reference.
constexpr glm::vec2 kDialCentre{-210.0f, -70.0f};
constexpr float kDialRadius = 255.0f;
// Neighbouring marks stand 36 degrees apart: at this radius their faces keep a gap of a finger's
// width, and the pointer's ring round one mark stays clear of the marks on either side of it.
constexpr float kMarkRadius = 192.0f;
constexpr float kMarkSize = 88.0f;
constexpr float kHubSize = 170.0f;
// The ring's band takes 8% of the width on each side, so its hole is 112 * 0.84, about 94 units
// across, and a mark of 88 fits inside with 3 to spare all round.
constexpr float kWindowSize = 112.0f;
// Derived from the dial's centre and the marks' radius, so the window stays over the top mark,
// here at (-210, 122), when either changes.
constexpr glm::vec2 kPointerAt{kDialCentre.x, kDialCentre.y + kMarkRadius};
// Marks under the pointer within about 10 degrees of the top, none at the half steps between.
constexpr glm::vec3 kMarkBox{40.0f, 40.0f, 40.0f};
// Taking the mark's box as upright, the half widths 20 and 12 let the boxes touch while the
// centres are within 32 units sideways: asin(32 / 192) is about 9.6 degrees. At a half step of 18
// degrees a mark is 59 units off, so no number is read there.
constexpr glm::vec3 kPointerBox{24.0f, 60.0f, 200.0f};

constexpr float kCardX = 350.0f;                     // the combination card's column
// Steps of 120 leave 4 units between boxes 116 wide. The middle column equals kCardX, which keeps
// the three centred on the card.
constexpr std::array<float, 3> kColumnX{230.0f, 350.0f, 470.0f};
constexpr float kTargetY = 110.0f, kEntryY = -45.0f, kConfirmY = -200.0f;
// Sizes both the drawn button and its collider, so what is seen and what can be pressed stay the
// same.
constexpr glm::vec2 kConfirmSize{250.0f, 130.0f};

constexpr glm::vec2 kSafeCentre{0.0f, -50.0f};  // clear of a banner along the bottom
// Shared by the knob, the green ring and the dotted hint path, which is why the turned knob lands
// in the ring.
constexpr float kKnobRadius = 180.0f;
// This only places the ring. The range that opens the safe belongs to the manager, so changing
// this alone would put the ring where the handle does not open anything.
constexpr float kOpenAngle = 180.0f;  // where the green ring sits

constexpr float kMarkFont = 58.0f, kHubFont = 100.0f, kTargetFont = 84.0f, kEntryFont = 64.0f;

const glm::vec4 kBackground{0.80f, 0.90f, 0.98f, 1.0f};
const glm::vec4 kDialRim{0.16f, 0.22f, 0.45f, 1.0f};
const glm::vec4 kDialFace{0.24f, 0.38f, 0.72f, 1.0f};
const glm::vec4 kDot{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec4 kGreen{0.30f, 0.75f, 0.35f, 1.0f};
const glm::vec4 kCompleted{0.10f, 0.55f, 0.20f, 1.0f};
const glm::vec4 kEntryStrip{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec4 kSafeBody{0.36f, 0.43f, 0.56f, 1.0f};
const glm::vec4 kSafeDoor{0.56f, 0.63f, 0.75f, 1.0f};
const glm::vec4 kSafeDark{0.22f, 0.26f, 0.34f, 1.0f};
const glm::vec4 kSafeInside{0.17f, 0.19f, 0.28f, 1.0f};
const glm::vec4 kHandle{0.85f, 0.45f, 0.10f, 1.0f};
const glm::vec4 kInvisible{1.0f, 1.0f, 1.0f, 0.0f};

// The clamp comes first because coverages run far below 0 and above 1 away from an edge, and a
// float outside the byte's range has no defined conversion. The fraction is cut off: 0.5 becomes
// 127.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

// White pixels of `size` squared whose coverage is given per pixel centre (in pixels, y down).
template <class Coverage>
engine::SpriteRef white_sprite(int size, Coverage coverage) {
    // All bytes start at 255, so the colour is white and the loop only has to write the fourth
    // byte of each pixel, its alpha. The final colour comes from the image's tint.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                byte(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    return ui_kit::pixel_sprite(size, size, std::move(rgba));
}

// A ring whose band is `band` of the diameter thick.
engine::SpriteRef ring_sprite(int size, float band) {
    // For size 112 and band 0.08, outer is 56 and inner 47.04, a band of about 9 pixels.
    const float outer = 0.5f * static_cast<float>(size), inner = outer * (1.0f - 2.0f * band);
    return white_sprite(size, [=](float x, float y) {
        const float d = std::hypot(x - outer, y - outer);
        // The distance to the nearer edge, positive within the band. The added 0.5 leaves a pixel
        // centred on an edge half covered, which smooths the outline over one pixel.
        return std::min(outer - d, d - inner) + 0.5f;
    });
}

// Projects p onto the line through a and b. Clamping t measures a point beyond an end to that end,
// which gives the strokes their round caps. The ends must differ, or the division is 0 / 0.
float segment_distance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// A tick mark, drawn with round strokes.
engine::SpriteRef tick_sprite(int size) {
    const float s = static_cast<float>(size);
    // Shares of the size with y down: a is the left end, b the low corner, c the upper right end.
    // At size 96 the corner lies near (40, 71) and the stroke is 14.4 pixels wide.
    const glm::vec2 a{0.20f * s, 0.52f * s}, b{0.42f * s, 0.74f * s}, c{0.80f * s, 0.28f * s};
    const float half_stroke = 0.075f * s;
    return white_sprite(size, [=](float x, float y) {
        const glm::vec2 p{x, y};
        // Taking the nearer segment merges the two strokes into one shape without a seam at b.
        return half_stroke - std::min(segment_distance(p, a, b), segment_distance(p, b, c)) + 0.5f;
    });
}

// Makes a face once per pixel size and hands the same sprite to later callers, such as the ten
// marks. The caches last for one build of the panel.
class Sprites {
public:
    // Round faces, tinted by the image; big ones at half resolution.
    engine::SpriteRef circle(float diameter) {
        // The key is the pixel size, not the diameter: the rim's 524 is made at 262 pixels, a
        // mark's 88 at 88. The image's own size decides how large it appears.
        const int px = diameter > 200.0f ? static_cast<int>(diameter * 0.5f) : static_cast<int>(diameter);
        auto& s = circles_[px];
        if (!s) s = ui_kit::rounded_sprite(px, px, 0.5f * static_cast<float>(px));
        return s;
    }
    engine::SpriteRef rounded(glm::vec2 size, float radius) {
        const int w = static_cast<int>(size.x * 0.5f), h = static_cast<int>(size.y * 0.5f);
        // The radius is not part of the key, so the first call for a size settles it. Callers keep
        // to one radius per size, as the safe's door and its inside do with 440 by 440 and 30.
        auto& s = rounded_[{w, h}];
        if (!s) s = ui_kit::rounded_sprite(w, h, radius * 0.5f);
        return s;
    }
    const engine::SpriteRef ring = ring_sprite(112, 0.08f);
    const engine::SpriteRef tick = tick_sprite(96);

private:
    std::map<int, engine::SpriteRef> circles_;
    std::map<std::pair<int, int>, engine::SpriteRef> rounded_;
};

// Angles run counter-clockwise from the right, with y up: 90 degrees at radius 192 gives (0, 192),
// the top of the dial.
glm::vec2 on_circle(float radius, float degrees) {
    const float a = glm::radians(degrees);
    return radius * glm::vec2(std::cos(a), std::sin(a));
}

GameObject* placed(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at) {
    return &engine::create_ui_object(parent.world(), name, &parent, size, at)->game_object();
}

// Fills its parent and so shares its centre. That lets the layers nest while the objects placed in
// them still use positions from the panel's centre.
GameObject* stretched(GameObject& parent, const std::string& name) {
    return ui_kit::add_stretched(parent.world(), name, &parent, glm::vec2(0.0f), glm::vec2(1.0f));
}

engine::Image* picture(GameObject& parent, const std::string& name, engine::SpriteRef sprite, glm::vec2 size,
                       glm::vec2 at, glm::vec4 tint = colour::white) {
    return ui_kit::put_image(*placed(parent, name, size, at), std::move(sprite), tint, false);
}

engine::Image* emoji(GameObject& parent, const std::string& name, const char* which, float size, glm::vec2 at) {
    engine::Image* image = picture(parent, name, engine::named_sprite(std::string("emoji:") + which), {size, size}, at);
    image->preserve_aspect = true;
    return image;
}

// A zero size, the default, makes the text fill its parent. Another size gives it a box of its own
// in the middle, which may be larger than the parent.
engine::Text* label(GameObject& parent, const std::string& name, std::string text, float font, glm::vec4 tint,
                    glm::vec2 size = {0.0f, 0.0f}) {
    GameObject* o = size == glm::vec2(0.0f) ? stretched(parent, name) : placed(parent, name, size, {0.0f, 0.0f});
    return ui_kit::put_text(*o, std::move(text), font, tint);
}

// A hint that pulses gently while shown.
void pulse(GameObject& o) {
    auto* t = o.add_component<engine::Tween>();
    t->property = engine::TweenProperty::Scale;
    t->from = glm::vec3(1.0f);
    t->to = glm::vec3(1.15f, 1.15f, 1.0f);
    // One way takes 0.6 seconds, so a swell to 1.15 and back takes 1.2.
    t->duration = 0.6f;
    t->loops = -1;
    t->loop_type = engine::LoopType::Yoyo;
    t->ease = engine::Ease::InOutSine;
    t->play_on_enable = true;
}

GameObject* hint(GameObject& parent, const std::string& name, const char* which, float size, glm::vec2 at) {
    engine::Image* image = emoji(parent, name, which, size, at);
    ui_kit::mark(image->game_object(), ScreenRole::Image, "hint");
    pulse(image->game_object());
    return &image->game_object();
}

// The dial stage's turning part: the numbers go round with it, the face and the pointer stay.
GameObject* build_dial(GameObject& lock, Sprites& sprites) {
    picture(lock, "Rim", sprites.circle(2.0f * kDialRadius + 14.0f), glm::vec2(2.0f * kDialRadius + 14.0f), kDialCentre,
            kDialRim);
    picture(lock, "Face", sprites.circle(2.0f * kDialRadius - 30.0f), glm::vec2(2.0f * kDialRadius - 30.0f), kDialCentre,
            kDialFace);

    GameObject* dial = placed(lock, "Dial", glm::vec2(2.0f * kDialRadius), kDialCentre);
    // Invisible, but it takes the touch: the screen tree reads the dial as reachable.
    ui_kit::put_image(*dial, nullptr, kInvisible);
    dial->add_component<engine::CircleCollider2D>()->radius = kDialRadius;
    dial->add_component<RotateObj>();
    dial->add_component<UprightChildren>();
    ui_kit::mark(*dial, ScreenRole::Dial, "dial");
    // The middle shows the number under the pointer. As the first text below the dial it is also
    // the dial's label on the screen tree, "" while no number is under the pointer.
    GameObject* hub = &picture(*dial, "Hub", sprites.circle(kHubSize), glm::vec2(kHubSize), {0.0f, 0.0f})->game_object();
    // Must be made before the marks, whose own texts would otherwise come first below the dial.
    // LockSystem writes kWrong here as well as digits; at 400 wide, the text may run past the
    // hub's 170.
    label(*hub, "CurrentNumber", "", kHubFont, colour::ink, {400.0f, kHubSize});

    for (int i = 0; i < kMarks; ++i) {
        // 0 stands at 90 degrees, 1 at 54, and 9 at -234, which is 126, just left of the top.
        const float angle = 90.0f - kMarkStep * static_cast<float>(i);  // clockwise from the top
        const std::string number = std::to_string(i);
        GameObject* mark = placed(*dial, "Mark " + number, glm::vec2(kMarkSize), on_circle(kMarkRadius, angle));
        ui_kit::put_image(*mark, sprites.circle(kMarkSize), colour::white, false);
        label(*mark, "Number", number, kMarkFont, colour::ink);
        // LockSystem ignores colliders without this tag. The value is compared as a string with a
        // part of the combination, so it has to be spelled as in kCombinations.
        mark->set_tag("Value");
        mark->add_component<LockValue>()->value = number;
        mark->add_component<engine::BoxCollider>()->size = kMarkBox;
        ui_kit::mark(*mark, ScreenRole::Text, "mark");
        // Half a step clockwise of its mark: the dot made with 0 sits at 72 degrees, between 0 and
        // 1.
        picture(*dial, "Dot " + number, sprites.circle(18.0f), glm::vec2(18.0f),
                on_circle(kMarkRadius, angle - 0.5f * kMarkStep), kDot);
    }
    return dial;
}

// LockSystem goes on the object with the trigger volume because it handles that volume's enter and
// exit calls. It also has to stay below the board, as it looks for the manager among its parents.
LockSystem* build_pointer(GameObject& lock, engine::Text* current, Sprites& sprites) {

    engine::Image* window = picture(lock, "Pointer", sprites.ring, glm::vec2(kWindowSize), kPointerAt, colour::sun);
    GameObject* pointer = &window->game_object();
    emoji(*pointer, "Arrow", "🔻", 56.0f, {0.0f, 0.5f * kWindowSize + 26.0f});
    ui_kit::mark(*pointer, ScreenRole::Image, "pointer");
    auto* volume = pointer->add_component<engine::BoxCollider>();
    volume->is_trigger = true;
    volume->size = kPointerBox;

    auto* lock_system = pointer->add_component<LockSystem>();
    lock_system->randomCombinations = kCombinations;
    lock_system->currentNumber = engine::Ref<engine::Text>(current);
    lock_system->completedColor = kCompleted;
    return lock_system;
}

// Fills LockSystem's arrays column by column, so column i shows the i-th number of the
// combination. LockSystem walks these arrays up to kNumbers, which the length of kColumnX has to
// match.
void build_combination_card(GameObject& ui, LockSystem& lock, Sprites& sprites) {
    picture(ui, "Card", sprites.rounded({440.0f, 170.0f}, 28.0f), {440.0f, 170.0f}, {kCardX, kTargetY});
    picture(ui, "Entries", sprites.rounded({440.0f, 130.0f}, 28.0f), {440.0f, 130.0f}, {kCardX, kEntryY}, kEntryStrip);
    for (std::size_t i = 0; i < kColumnX.size(); ++i) {
        const std::string n = std::to_string(i);
        GameObject* box = &picture(ui, "Target " + n, sprites.rounded({116.0f, 116.0f}, 24.0f), {116.0f, 116.0f},
                                  {kColumnX[i], kTargetY}, colour::cream)
                              ->game_object();
        // The box must stay the text's direct parent: show_accepted scales that parent for the
        // pop, and the tick, also a child of the box, grows with it.
        engine::Text* target = label(*box, "Number", "", kTargetFont, {0.0f, 0.0f, 0.0f, 1.0f});
        ui_kit::mark(target->game_object(), ScreenRole::Text, "combination");
        lock.targetCombinationTexts[i] = engine::Ref<engine::Text>(target);

        GameObject* tick = &picture(*box, "Tick", sprites.circle(48.0f), {48.0f, 48.0f}, {50.0f, 50.0f}, kGreen)
                               ->game_object();
        picture(*tick, "Mark", sprites.tick, {40.0f, 40.0f}, {0.0f, 0.0f});
        // show_accepted switches it on when its number is taken, and ResetPlayerCombination off
        // again.
        tick->set_active(false);
        lock.completedTicks[i] = engine::Ref<GameObject>(tick);

        GameObject* cell = &picture(ui, "Entry " + n, sprites.circle(100.0f), {100.0f, 100.0f}, {kColumnX[i], kEntryY})
                               ->game_object();
        engine::Text* entry = label(*cell, "Number", "", kEntryFont, colour::ink);
        ui_kit::mark(entry->game_object(), ScreenRole::Text, "entered");
        lock.playerCombinationTexts[i] = engine::Ref<engine::Text>(entry);
    }

    // The combination and the entries as whole texts, which the check compares; the boxes show them.
    GameObject* whole = stretched(ui, "WholeTexts");
    lock.targetCombinationText = engine::Ref<engine::Text>(label(*whole, "Target", "", 10.0f, colour::ink));
    lock.playerCombinationText = engine::Ref<engine::Text>(label(*whole, "Player", "", 10.0f, colour::ink));
    // Switched off so the two texts are not drawn over the panel. LockSystem still reads and
    // writes them through its Refs.
    whole->set_active(false);

    GameObject* confirm = placed(ui, "Confirm", kConfirmSize, {kCardX, kConfirmY});
    // 125 by 65 pixels is half of kConfirmSize; keep the two in proportion, or the rim stretches
    // unevenly.
    engine::Image* face = ui_kit::put_image(*confirm, ui_kit::rimmed_sprite(125, 65, 22.0f, 5.0f, 77, 191, 89, 0.75f),
                                            colour::white);
    ui_kit::make_button(face, nullptr);
    picture(*confirm, "Tick", sprites.tick, {104.0f, 104.0f}, {0.0f, 0.0f});
    confirm->add_component<engine::BoxCollider2D>()->size = kConfirmSize;
    // The callback keeps a Ref and resolves it at each press, so a press does nothing once the
    // LockSystem is gone.
    engine::Ref<LockSystem> target(&lock);
    confirm->add_component<OnMouseD>()->method.add([target] {
        if (LockSystem* l = target.get()) l->LockSelectedValue();
    });
    ui_kit::mark(*confirm, ScreenRole::Button, "confirm");
}

// The safe: a door with a handle that turns from its right side (0 degrees) into the green ring on
// its left, and what it holds behind the door.
void build_locker(GameObject& locker, CombinationLockManager& manager, Sprites& sprites) {
    picture(locker, "Body", sprites.rounded({500.0f, 500.0f}, 44.0f), {500.0f, 500.0f}, kSafeCentre, kSafeBody);

    // Has the size and centre of the door's face and stays off until the safe opens.
    GameObject* inside = stretched(locker, "Inside");
    picture(*inside, "Back", sprites.rounded({440.0f, 440.0f}, 30.0f), {440.0f, 440.0f}, kSafeCentre, kSafeInside);
    emoji(*inside, "Prize", "🏆", 230.0f, kSafeCentre);
    emoji(*inside, "Star left", "⭐", 90.0f, kSafeCentre + glm::vec2(-150.0f, 140.0f));
    emoji(*inside, "Star right", "⭐", 90.0f, kSafeCentre + glm::vec2(150.0f, 140.0f));
    inside->set_active(false);

    // Holds the face, hinges, ring and handle, so switching this one object off removes them
    // together.
    GameObject* door = stretched(locker, "Door");
    picture(*door, "Face", sprites.rounded({440.0f, 440.0f}, 30.0f), {440.0f, 440.0f}, kSafeCentre, kSafeDoor);
    // At x = -235 and 30 wide, a hinge fills the strip between the body's edge at -250 and the
    // door's at -220.
    for (const float y : {130.0f, -130.0f})
        picture(*door, "Hinge", sprites.rounded({30.0f, 80.0f}, 10.0f), {30.0f, 80.0f},
                kSafeCentre + glm::vec2(-235.0f, y), kSafeDark);
    // A band of 12 units on each side leaves a hole 126 across, enough for the knob's 112. The
    // ring is a child of the door and not of the roller, so it stays put while the handle turns.
    engine::Image* ring = picture(*door, "OpenRing", ring_sprite(150, 0.08f), {150.0f, 150.0f},
                                  kSafeCentre + on_circle(kKnobRadius, kOpenAngle), kGreen);
    emoji(ring->game_object(), "Unlocked", "🔓", 72.0f, {0.0f, 0.0f});
    ui_kit::mark(ring->game_object(), ScreenRole::Image, "open");
    picture(*door, "Hub", sprites.circle(120.0f), {120.0f, 120.0f}, kSafeCentre, kSafeDark);

    // The touch area reaches 240 units from the centre, just past the knob's outer edge at 180 +
    // 56 = 236, so the whole knob can be gripped.
    GameObject* roller = placed(*door, "Roller", glm::vec2(2.0f * (kKnobRadius + 60.0f)), kSafeCentre);
    ui_kit::put_image(*roller, nullptr, kInvisible);
    roller->add_component<engine::CircleCollider2D>()->radius = kKnobRadius + 60.0f;
    // The manager finds `roller` by the RotateObj under the locker, so this subtree should hold no
    // second one.
    roller->add_component<RotateObj>();
    roller->add_component<UprightChildren>();
    ui_kit::mark(*roller, ScreenRole::Dial, "handle");
    // Discs 44 wide at every 20 units overlap into one bar from 38 to 162. It starts over the hub,
    // whose radius is 60, and ends within the knob, which begins at 124.
    for (const float r : {60.0f, 80.0f, 100.0f, 120.0f, 140.0f})
        picture(*roller, "Bar", sprites.circle(44.0f), {44.0f, 44.0f}, {r, 0.0f}, kHandle);
    // Placed to the right at zero rotation, so the roller's angle is also the knob's angle on the
    // circle.
    GameObject* knob = placed(*roller, "Knob", {112.0f, 112.0f}, {kKnobRadius, 0.0f});
    ui_kit::put_image(*knob, ui_kit::rimmed_sprite(112, 112, 56.0f, 9.0f, 255, 153, 46, 0.72f), colour::white, false);
    emoji(*knob, "Star", "⭐", 56.0f, {0.0f, 0.0f});
    ui_kit::mark(*knob, ScreenRole::Image, "knob");

    manager.lockerDoor = engine::Ref<GameObject>(door);
    manager.lockerInside = engine::Ref<GameObject>(inside);
}

// Each hint is one layer with its parts below it, so the manager can show or hide it through a
// single object.
void build_hints(GameObject& board, CombinationLockManager& manager, Sprites& sprites) {
    GameObject* dial_hint = stretched(board, "LockerButtonTutorial");
    hint(*dial_hint, "PressHere", "👉", 100.0f, {kCardX - 185.0f, kConfirmY});
    hint(*dial_hint, "TurnHere", "🔄", 80.0f, kDialCentre + glm::vec2(-285.0f, -215.0f));
    manager.lockerButtonTutorial = engine::Ref<GameObject>(dial_hint);

    GameObject* handle_hint = stretched(board, "LockerRollerTutorial");
    for (int i = 0; i < 7; ++i) {
        // Seven dots in steps of about 21.7 degrees, the fourth at 90, trace the way over the top.
        // Starting at 25 leaves about 11 units between the first dot and the knob at rest.
        const float angle = 25.0f + (155.0f - 25.0f) * static_cast<float>(i) / 6.0f;
        picture(*handle_hint, "Path", sprites.circle(22.0f), {22.0f, 22.0f}, kSafeCentre + on_circle(kKnobRadius, angle),
                glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    }
    hint(*handle_hint, "TurnThis", "👆", 100.0f, kSafeCentre + glm::vec2(kKnobRadius + 30.0f, -115.0f));
    manager.lockerRollerTutorial = engine::Ref<GameObject>(handle_hint);

    // The design has a third hint that nothing shows; it is only ever hidden with the others.
    GameObject* lock_hint = stretched(board, "CombinationLockTutorial");
    hint(*lock_hint, "TurnDial", "👆", 100.0f, kDialCentre + glm::vec2(0.0f, -kDialRadius));
    manager.combinationLockTutorial = engine::Ref<GameObject>(lock_hint);
}

}  // namespace

// Returns a reference to the same list that build_pointer gives to LockSystem, valid for the whole
// run of the program.
const std::vector<std::string>& lock_combinations() { return kCombinations; }

engine::Prefab make_combination_lock_panel() {
    return {"CombinationLockPanel", [](GameObject& root) {
                root.add_component<engine::RectTransform>();
                auto* canvas = root.add_component<engine::Canvas>();
                canvas->sort_order = kLockPanelSortOrder;
                canvas->expand = true;  // the dial and the code stay in sight on any screen
                ui_kit::put_image(root, nullptr, kBackground);

                Sprites sprites;
                GameObject* board = stretched(root, "CombinationLockManager");
                auto* manager = board->add_component<CombinationLockManager>();
                manager->victoryClip = engine::ClipLibrary::shared().get("cheer");

                GameObject* locker = stretched(*board, "Locker");
                build_locker(*locker, *manager, sprites);
                GameObject* lock = stretched(*board, "CombinationLock");
                GameObject* dial = build_dial(*lock, sprites);
                // The path repeats the names given in build_dial, so they have to be renamed
                // together.
                LockSystem* lock_system =
                    build_pointer(*lock, dial->find_child("Hub/CurrentNumber")->get_component<engine::Text>(), sprites);
                GameObject* ui = stretched(*board, "CombinationLockUI");
                build_combination_card(*ui, *lock_system, sprites);
                build_hints(*board, *manager, sprites);

                GameObject* burst = placed(*board, "Confetti", {10.0f, 10.0f}, {0.0f, -40.0f});
                auto* confetti = burst->add_component<ScreenConfetti>();
                confetti->count = 60;
                confetti->shapes = {{ui_kit::rounded_sprite(24, 12, 3.0f), {33.0f, 16.5f}},
                                    {ui_kit::rounded_sprite(16, 16, 8.0f), glm::vec2(22.0f)}};
                confetti->colours = {colour::berry,        colour::sun,           colour::sea,
                                     colour::screen_grass, colour::screen_orange, colour::grape};
                confetti->seconds = 1.8f;
                confetti->fade = 0.6f;
                confetti->speed_min = 450.0f;
                confetti->speed_max = 1000.0f;
                confetti->gravity = 1500.0f;
                confetti->spread = 71.6f;  // mostly upwards, so the pieces rain down over the whole panel
                // Takes no arguments, so the count, shapes and colours above have to be set first.
                confetti->make_pieces();

                // The stages are handed over as whole layers; the door, the inside and the hints
                // were already filled in by their builders.
                manager->locker = engine::Ref<GameObject>(locker);
                manager->combinationLock = engine::Ref<GameObject>(lock);
                manager->combinationLockUI = engine::Ref<GameObject>(ui);
                manager->confetti = engine::Ref<ScreenConfetti>(confetti);
            }};
}

}  // namespace game
