/*
 * Builds the screen controls as objects under one canvas and ties them to operations of the
 * controller. build_hud creates the canvas and then its children in a fixed order, partly through
 * helpers that each make one piece and leave it inactive. Taps travel from a button's event
 * through the closure made by call() to a member function of the controller. HoldButton covers the
 * one control that needs both the press and the release. What must be shown, hidden or read later
 * is handed back in a Hud.
 */
#include "game/school/school_scene_hud.h"

#include <functional>
#include <string>

#include "engine/character/joystick.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"
#include "game/core/voice.h"
#include "game/school/main_game_maganer.h"
#include "game/text/typewriter_text.h"

namespace game::school_scene {

// held_ is set before the event goes out, so a listener that asks held() during on_down already
// gets true.
void HoldButton::on_pointer_down(const engine::PointerEvent&) {
    held_ = true;
    on_down.invoke();
}

void HoldButton::on_pointer_up(const engine::PointerEvent&) {
    // A release counts only after a press that is still open. When on_disable has already ended
    // the hold, a late pointer-up finds held_ false and on_up is not sent a second time.
    if (!held_) return;
    held_ = false;
    on_up.invoke();
}

// Hiding the button under a finger ends the hold as a release would. Without this, a listener that
// started something in on_down, such as the sprint, could wait for an on_up that does not come.
void HoldButton::on_disable() {
    if (!held_) return;
    held_ = false;
    on_up.invoke();
}

namespace {

using engine::GameObject;
using engine::World;
namespace kit = scene_kit;

// Each point serves as anchor and pivot at once, with y growing upwards, so an offset moves the
// matching corner of the element. With top_right, an offset of {-16, -16} leaves 16 units to the
// right edge and 16 to the top.
const glm::vec2 top_left{0.0f, 1.0f}, top_right{1.0f, 1.0f}, top{0.5f, 1.0f}, centre{0.5f, 0.5f};
const glm::vec2 bottom{0.5f, 0.0f}, bottom_left{0.0f, 0.0f}, bottom_right{1.0f, 0.0f};

// Calls an operation of the controller, if it is still there.
std::function<void()> call(MainGameMaganer* controller, void (MainGameMaganer::*op)()) {
    // The closure keeps a handle instead of the raw pointer and looks it up on each call, because
    // a button may still be clicked after the controller has been destroyed. Such a click does
    // nothing.
    engine::Ref<MainGameMaganer> c(controller);
    return [c, op] {
        if (MainGameMaganer* m = c.get()) (m->*op)();
    };
}

// A tap on the bar says its task again, for a child who did not catch it.
GameObject* objective_bar(World& world, GameObject* canvas, MainGameMaganer* c) {
    // The bar's image is also the face of its button, so the whole 900 by 104 area takes the tap.
    engine::Image* bar = kit::ui_image(world, "ObjectiveBar", canvas, top, {0.0f, -16.0f}, {900.0f, 104.0f},
                                       glm::vec4(1.0f, 0.98f, 0.88f, 0.96f));
    bar->sprite = ui_kit::rounded_sprite(900, 104, 40.0f);
    GameObject* b = &bar->game_object();
    b->add_component<engine::Button>()->on_click.add(call(c, &MainGameMaganer::SayObjectiveAgain));
    engine::Image* icon = kit::ui_image(world, "Target", b, {0.0f, 0.5f}, {18.0f, 0.0f}, {72.0f, 72.0f}, colour::white);
    icon->sprite = engine::named_sprite("emoji:🎯");
    icon->preserve_aspect = true;
    // The icon takes no pointer hits, which leaves the bar's own image to receive a tap made on
    // it.
    icon->raycast_target = false;
    // The text starts empty and is filled by the typewriter. Shifted 40 to the right and 780 wide,
    // it runs from 100 to 880 across the bar, clear of the icon, which covers 18 to 90.
    engine::Text* text = kit::ui_text(world, "Text", b, "", 34.0f, glm::vec4(0.10f, 0.20f, 0.55f, 1.0f), centre,
                                      {40.0f, 0.0f}, {780.0f, 96.0f});
    ui_kit::mark(text->game_object(), engine::ScreenRole::Text, "objective");
    auto* typewriter = b->add_component<TypewriterText>();
    // The typewriter sits on the bar while the Text is on a child, so it has to be told which text
    // to write to.
    typewriter->TypewriterDisplayText = text;
    b->set_active(false);
    return b;
}

// One of a pair of buttons that replace each other. Each shows the present state, in picture and
// word alike ("Sound On" with a speaker that sounds while sound plays, "Sound Off" with a crossed-out
// one while it is silent), as a light switch does: a child reads what is, and a tap flips it.
void toggle_pair(World& world, GameObject* parent, const char* name, glm::vec2 position, std::function<void()> off,
                 std::function<void()> on, const char* off_picture, const char* on_picture) {
    // The object's name gives what a tap does and its label gives the present state, so "SoundOff"
    // is the button that reads "Sound On". Code that looks a button up by name must keep the two
    // apart.
    engine::Button* while_on = kit::ui_button(world, std::string(name) + "Off", parent, std::string(name) + " On",
                                              top_left, position, {170.0f, 84.0f}, colour::blue, nullptr);
    engine::Button* while_off = kit::ui_button(world, std::string(name) + "On", parent, std::string(name) + " Off",
                                               top_left, position, {170.0f, 84.0f}, colour::dark, nullptr);
    ui_kit::add_picture(world, while_on->game_object(), on_picture);
    ui_kit::add_picture(world, while_off->game_object(), off_picture);
    // Both closures need both objects, so the handles are taken once the two buttons exist and are
    // copied into each closure.
    engine::Ref<GameObject> on_shown = &while_on->game_object(), off_shown = &while_off->game_object();
    // The pair starts out as on. Which of the two objects is active is the only record of the
    // state kept here, so exactly one of them must be active at a time.
    off_shown->set_active(false);
    // The operation runs first and the faces are swapped after it. Both buttons lie at the same
    // position, so the other one appears right under the finger.
    while_on->on_click.add([off, on_shown, off_shown] {
        off();
        on_shown->set_active(false);
        off_shown->set_active(true);
    });
    while_off->on_click.add([on, on_shown, off_shown] {
        on();
        off_shown->set_active(false);
        on_shown->set_active(true);
    });
}

GameObject* sound_buttons(World& world, GameObject* canvas, MainGameMaganer* c) {
    // The group is just high enough for its two rows: 84 for a button, a gap of 12 and another 84
    // make 180. That is why the second pair starts at -96.
    engine::RectTransform* group = kit::ui_rect(world, "SoundButtons", canvas, top_left, {16.0f, -16.0f}, {170.0f, 180.0f});
    GameObject* g = &group->game_object();
    toggle_pair(world, g, "Sound", {0.0f, 0.0f}, call(c, &MainGameMaganer::SoundOf), call(c, &MainGameMaganer::SoundOn),
                ui_kit::picture::sound_off, ui_kit::picture::sound_on);
    toggle_pair(world, g, "Music", {0.0f, -96.0f}, call(c, &MainGameMaganer::MusicOf), call(c, &MainGameMaganer::MusicOn),
                ui_kit::picture::music_off, ui_kit::picture::music_on);
    g->set_active(false);
    return g;
}

// Returns the object to show and hide, and passes the component out through `out` for the code
// that reads the stick.
GameObject* joystick(World& world, GameObject* canvas, engine::Joystick*& out) {
    engine::Image* area = kit::ui_image(world, "Joystick", canvas, bottom_left, {40.0f, 40.0f}, {250.0f, 250.0f},
                                        glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
    // A corner radius of half the side turns the square into a disc, 125 for 250 here and 55 for
    // 110 on the knob.
    area->sprite = ui_kit::rounded_sprite(250, 250, 125.0f);
    GameObject* j = &area->game_object();
    engine::Image* knob = kit::ui_image(world, "Knob", j, centre, {0.0f, 0.0f}, {110.0f, 110.0f},
                                        glm::vec4(1.0f, 0.85f, 0.2f, 0.95f));
    knob->sprite = ui_kit::rounded_sprite(110, 110, 55.0f);
    // The knob lies over the middle of the base. Taking no hits itself, it leaves a press there to
    // the base object, which carries the Joystick.
    knob->raycast_target = false;
    out = j->add_component<engine::Joystick>();
    out->base = area->rect_transform();
    out->knob = knob->rect_transform();
    j->set_active(false);
    return j;
}

// A dimmed full-screen backdrop with a rounded card in the middle and a title on it.
GameObject* card_panel(World& world, GameObject* canvas, const char* name, const char* title, glm::vec2 size,
                       glm::vec4 card_colour) {
    // Returns the card, not the panel, so that callers can put their buttons on it. They reach the
    // panel, which is what gets shown and hidden, through card->parent(). The 100 by 100 size is a
    // placeholder that fill_parent replaces.
    engine::Image* dim = kit::ui_image(world, name, canvas, centre, {}, {100.0f, 100.0f}, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
    dim->rect_transform()->fill_parent();
    GameObject* p = &dim->game_object();
    engine::Image* card = kit::ui_image(world, "Card", p, centre, {}, size, card_colour);
    card->sprite = ui_kit::rounded_sprite(static_cast<int>(size.x), static_cast<int>(size.y), 36.0f);
    kit::ui_text(world, "Title", &card->game_object(), title, 52.0f, colour::white, top, {0.0f, -24.0f},
                 {size.x - 40.0f, 80.0f});
    p->add_component<SpeakOnShow>();  // the pause and level-complete panels are read out
    p->set_active(false);
    return &card->game_object();
}

GameObject* pause_panel(World& world, GameObject* canvas, MainGameMaganer* c) {
    GameObject* card = card_panel(world, canvas, "PanelPause", "Paused", {520.0f, 560.0f}, colour::purple);
    // Each row pairs a label and picture with a member function pointer, so a further button needs
    // only another row here and enough room on the card.
    const struct {
        const char* label;
        const char* picture;
        void (MainGameMaganer::*op)();
        glm::vec4 colour;
    } buttons[] = {{"Resume", ui_kit::picture::play, &MainGameMaganer::Resume_FUN, colour::green},
                   {"Replay", ui_kit::picture::replay, &MainGameMaganer::Replay_FUN, colour::school_orange},
                   {"Settings", ui_kit::picture::settings, &MainGameMaganer::Setting, colour::blue},
                   {"Menu", ui_kit::picture::menu, &MainGameMaganer::MENU_FUN, colour::red}};
    // Heights are measured from the card's centre and fall by 104 per button: 110, 6, -98 and
    // -202. The last button's lower edge is at -244, still inside the card, which ends at -280.
    float y = 110.0f;
    for (const auto& b : buttons) {
        engine::Button* button =
            kit::ui_button(world, b.label, card, b.label, centre, {0.0f, y}, {340.0f, 84.0f}, b.colour, call(c, b.op));
        ui_kit::add_picture(world, button->game_object(), b.picture);
        y -= 104.0f;
    }
    // The parent is the dimmed backdrop. Hiding it takes the card and its buttons along.
    return card->parent();
}

GameObject* level_complete(World& world, GameObject* canvas, MainGameMaganer* c) {
    GameObject* card = card_panel(world, canvas, "Level_Complete", "Level Complete!", {620.0f, 560.0f}, colour::green);
    // The stars stand at x -130, 0 and 130. The middle one is raised by 20, to 120 instead of 100,
    // which gives the row a slight arch.
    for (int i = 0; i < 3; ++i) {
        engine::Image* star = kit::ui_image(world, "Star", card, centre, {-130.0f + i * 130.0f, 100.0f + (i == 1 ? 20.0f : 0.0f)},
                                            {110.0f, 110.0f}, colour::white);
        star->sprite = engine::named_sprite("emoji:⭐");
        star->preserve_aspect = true;
        star->raycast_target = false;
    }
    engine::Button* next = kit::ui_button(world, "Next", card, "Next", centre, {0.0f, -40.0f}, {360.0f, 100.0f},
                                          colour::school_orange, call(c, &MainGameMaganer::NXT));
    // Replay and Menu share the lower row. Each is 230 wide and centred 125 from the middle, so
    // they cover -240 to -10 and 10 to 240 with a gap of 20 between them.
    engine::Button* replay = kit::ui_button(world, "Replay", card, "Replay", centre, {-125.0f, -165.0f},
                                            {230.0f, 96.0f}, colour::blue, call(c, &MainGameMaganer::Replay_FUN));
    engine::Button* menu = kit::ui_button(world, "Menu", card, "Menu", centre, {125.0f, -165.0f}, {230.0f, 96.0f},
                                          colour::red, call(c, &MainGameMaganer::MENU_FUN));
    ui_kit::add_picture(world, next->game_object(), ui_kit::picture::next);
    ui_kit::add_picture(world, replay->game_object(), ui_kit::picture::replay);
    ui_kit::add_picture(world, menu->game_object(), ui_kit::picture::menu);
    return card->parent();
}

// The percentage is the panel's first Text and the bar its only filled Image: the loading sequence
// updates them.
GameObject* next_loading(World& world, GameObject* canvas) {
    // The panel lays out clear of the ads, its backdrop covers the whole screen (and holds taps).
    engine::RectTransform* panel = engine::create_ui_object(world, "NextLoading", canvas);
    panel->fill_parent();
    GameObject* p = &panel->game_object();
    // The backdrop is created before its siblings so that they are drawn over it.
    engine::Image* back = kit::ui_image(world, "Backdrop", p, centre, {}, {100.0f, 100.0f},
                                        glm::vec4(0.25f, 0.55f, 0.95f, 1.0f));
    back->rect_transform()->fill_parent();
    back->rect_transform()->bleeds = engine::RectSides::all();
    // This text must be created before "Title". The loading sequence takes the first Text it
    // finds, and in the other order it would write the percentage over the title.
    kit::ui_text(world, "Percent", p, "0%", 44.0f, colour::white, centre, {0.0f, -90.0f}, {300.0f, 60.0f});
    kit::ui_text(world, "Title", p, "Loading...", 64.0f, colour::white, centre, {0.0f, 90.0f}, {700.0f, 100.0f});
    engine::Image* track = kit::ui_image(world, "BarBack", p, centre, {0.0f, -20.0f}, {700.0f, 44.0f},
                                         glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
    track->sprite = ui_kit::rounded_sprite(700, 44, 22.0f);
    engine::Image* fill = kit::ui_image(world, "Bar", &track->game_object(), centre, {}, {700.0f, 44.0f}, colour::yellow);
    fill->sprite = ui_kit::rounded_sprite(700, 44, 22.0f);
    // The fill method marks this image as the one to find and lets the fill amount uncover it from
    // the side. It has the track's size and starts at 0, so at first only the pale track shows.
    fill->fill_method = engine::FillMethod::Horizontal;
    fill->set_fill_amount(0.0f);
    p->set_active(false);
    return p;
}

}  // namespace

Hud build_hud(World& world, MainGameMaganer* c) {
    Hud hud;
    engine::Canvas* canvas = engine::create_canvas(world, "Canvas", 10);
    canvas->expand = true;  // the bar and the buttons keep their size beside the classroom's board
    GameObject* root = &canvas->game_object();
    hud.canvas = root;

    // The order of creation from here to next_loading gives the canvas its child indexes. A new
    // element put in between shifts the index of all that follow.
    GameObject* bar = objective_bar(world, root, c);
    GameObject* sound = sound_buttons(world, root, c);

    engine::Button* freeze = kit::ui_button(world, "FreezeOverlay", root, "Freeze!", bottom, {0.0f, 60.0f},
                                            {280.0f, 120.0f}, glm::vec4(0.3f, 0.75f, 1.0f, 1.0f),
                                            call(c, &MainGameMaganer::FREZZBTN));
    ui_kit::add_picture(world, freeze->game_object(), ui_kit::picture::freeze);
    // Being hidden and being locked are separate states. Activating the object alone shows a
    // button that still cannot be tapped, so both have to be changed to offer it.
    freeze->interactable = false;
    freeze->game_object().set_active(false);

    engine::Image* sprint_face = kit::ui_image(world, "SprintButton", root, bottom_right, {-40.0f, 40.0f},
                                               {150.0f, 150.0f}, colour::school_orange);
    sprint_face->sprite = ui_kit::rounded_sprite(150, 150, 75.0f);
    kit::ui_text(world, "Label", &sprint_face->game_object(), "Sprint", 34.0f, colour::white);
    ui_kit::add_picture(world, sprint_face->game_object(), ui_kit::picture::sprint);
    // A plain Button reports a click only, while sprinting lasts from press to release. Because
    // HoldButton also reports a release when it is disabled, hiding the HUD in mid-sprint calls
    // SprintPointerUp as well.
    auto* sprint = sprint_face->game_object().add_component<HoldButton>();
    sprint->on_down.add(call(c, &MainGameMaganer::SprintPointerDown));
    sprint->on_up.add(call(c, &MainGameMaganer::SprintPointerUp));
    sprint_face->game_object().set_active(false);

    // The offset of -210 puts the button left of Sprint: 40 of margin, 150 of width and a gap of
    // 20.
    engine::Button* jump = kit::ui_button(world, "JumpButton", root, "Jump", bottom_right, {-210.0f, 40.0f},
                                          {150.0f, 150.0f}, colour::green, call(c, &MainGameMaganer::Jump));
    ui_kit::add_picture(world, jump->game_object(), ui_kit::picture::jump);
    jump->game_object().set_active(false);

    GameObject* stick = joystick(world, root, hud.joystick);

    engine::Button* pause = kit::ui_button(world, "PauseButton", root, "Pause", top_right, {-16.0f, -16.0f},
                                           {104.0f, 104.0f}, colour::red, call(c, &MainGameMaganer::PanelPause_FUN));
    ui_kit::add_picture(world, pause->game_object(), ui_kit::picture::pause);
    pause->game_object().set_active(false);
    hud.pause_button = &pause->game_object();

    // It stands under the pause button: 16 of margin, 104 of height and a gap of 12 make 132.
    engine::Button* objective = kit::ui_button(world, "ObjectiveButton", root, "?", top_right, {-16.0f, -132.0f},
                                               {104.0f, 104.0f}, colour::purple, call(c, &MainGameMaganer::ViewTutorial));
    objective->game_object().set_active(false);
    hud.objective_button = &objective->game_object();

    hud.pause_panel = pause_panel(world, root, c);
    hud.level_complete = level_complete(world, root, c);
    hud.next_loading = next_loading(world, root);
    // The order is part of the contract, as the controller reaches these by index, from the bar at
    // 0 to the stick at 4. The freeze button and the pause and objective buttons are left out, so
    // showing this list does not show them.
    hud.hud_objects = {bar, sound, &sprint_face->game_object(), &jump->game_object(), stick};
    return hud;
}

}  // namespace game::school_scene
