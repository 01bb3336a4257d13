#include "game/menu/menu_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/ads/cross_promo_on_enable.h"
#include "game/ads/rating_manager.h"
#include "game/ads/rating_panel.h"
#include "game/core/child_model.h"
#include "game/core/saved_state.h"
#include "game/core/scene_ids.h"
#include "game/core/ui_kit.h"
#include "game/menu/level_list_layout.h"
#include "game/menu/loading_screen.h"
#include "game/menu/main_menu.h"
#include "game/menu/shine_effect.h"

namespace game {
namespace {

namespace kit = ui_kit;

// A level button's face: rounded, with a padlock drawn on the locked one.
engine::SpriteRef level_face(bool locked) {
    constexpr int size = 64;
    engine::SpriteRef base = kit::rounded_sprite(size, size, 14.0f, locked ? colour::grey : colour::screen_orange);
    if (!locked) return base;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(*base->rgba);
    auto paint = [&](int x, int y) {
        std::uint8_t* p = pixels->data() + static_cast<std::size_t>((y * size + x) * 4);
        p[0] = 90;
        p[1] = 92;
        p[2] = 104;
    };
    for (int y = 30; y < 50; ++y)  // body
        for (int x = 20; x < 44; ++x) paint(x, y);
    for (int y = 14; y < 30; ++y)  // shackle: a ring's upper half
        for (int x = 20; x < 44; ++x) {
            const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 30.0f;
            const float r2 = dx * dx + dy * dy;
            if (r2 <= 12.0f * 12.0f && r2 >= 7.0f * 7.0f) paint(x, y);
        }
    auto s = std::make_shared<engine::Sprite>(*base);
    s->rgba = std::move(pixels);
    return s;
}

// The chosen level's ring: a rounded band of sun colour, clear inside, drawn over the button's rim.
engine::SpriteRef level_ring() {
    constexpr int size = 80;
    constexpr float band = 9.0f;
    engine::SpriteRef base = kit::rounded_sprite(size, size, 22.0f, colour::sun);
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(*base->rgba);
    // Clears the inner rounded rect (inset by the band), with a pixel of soft edge.
    const float half = size / 2.0f - band, radius = 14.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Signed distance to a rounded rectangle. `half` is 40 - 9 = 31 and the corner centres
            // lie 31 - 14 = 17 from the middle, so qx and qy measure how far a pixel's centre is
            // past them. `outside` comes out negative in the part to clear and positive in the
            // band.
            const float qx = std::abs(static_cast<float>(x) + 0.5f - size / 2.0f) - (half - radius);
            const float qy = std::abs(static_cast<float>(y) + 0.5f - size / 2.0f) - (half - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                  std::min(std::max(qx, qy), 0.0f) - radius;
            // On the middle row, column 8 gives 31.5 - 17 - 14 = 0.5 and is kept whole, while
            // column 9 gives -0.5 and is cleared. Values in between come up round the corners and
            // make the soft edge there.
            const float keep = std::clamp(outside + 0.5f, 0.0f, 1.0f);
            std::uint8_t& a = (*pixels)[static_cast<std::size_t>((y * size + x) * 4 + 3)];
            // Scaled, not set, so the outer edge keeps the alpha it has from rounded_sprite.
            a = static_cast<std::uint8_t>(static_cast<float>(a) * keep);
        }
    auto s = std::make_shared<engine::Sprite>(*base);
    s->rgba = std::move(pixels);
    return s;
}

// Turns a MainMENU member function into a button callback. The handle is copied into the callback
// and tested at the press, so with an empty handle the press does nothing.
template <class Op>
auto binder(engine::Ref<MainMENU> m, Op op) {
    return [m, op] {
        if (m) (m.get()->*op)();
    };
}

void build_stage(engine::World& world, MainMENU& menu) {
    engine::GameObject* cam = world.create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0.0f, 1.4f, -4.2f});
    cam->transform().look_at({0.0f, 1.0f, 0.0f});
    cam->add_component<engine::Camera>()->background = colour::sky;
    engine::GameObject* sun = world.create("Sun");
    sun->transform().set_local_euler_angles({50.0f, 30.0f, 0.0f});
    sun->add_component<engine::DirectionalLight>();

    engine::GameObject* library = world.create("library");
    engine::GameObject* stage = world.create("Stage", library);
    stage->transform().set_local_scale({2.6f, 0.2f, 2.6f});
    stage->transform().set_local_position({0.0f, -0.1f, 0.0f});
    stage->add_component<engine::MeshRenderer>(engine::MeshShape::Cylinder, colour::sun);
    // The very children of the school scene, in the same order: the index is "SelectedPlayer".
    for (const CharacterLook& look : character_looks()) {
        engine::GameObject* model = build_character_model(world, library, look, false);
        model->transform().set_local_euler_angles({0.0f, 180.0f, 0.0f});  // faces the camera
        model->set_active(false);
        menu.characters.emplace_back(model);
    }
    library->set_active(false);
    menu.library = library;
}

engine::GameObject* build_main_panel(engine::World& world, engine::GameObject* canvas, engine::Ref<MainMENU> m) {
    // The panel lays out clear of the ads; its sky and ground reach past it to the screen's edges, so
    // the backdrop is whole at any size and shape while the buttons keep clear.
    auto* panel_rt = engine::create_ui_object(world, "BGMENU", canvas);
    panel_rt->fill_parent();
    engine::GameObject* panel = &panel_rt->game_object();
    panel->add_component<CrossPromoOnEnable>();  // the promotion icon shows with the main panel only
    kit::add_panel(world, "Sky", panel, colour::sky)->rect_transform()->bleeds = engine::RectSides::all();
    // The ground's line runs through the middle of the button row, as on a 1280 x 720 screen.
    engine::Image* grass =
        kit::add_image(world, "Grass", panel, {1280.0f, 200.0f}, {0.0f, -300.0f}, colour::screen_grass);
    grass->rect_transform()->bleeds = engine::RectSides::all_but_top();
    grass->raycast_target = false;
    engine::Image* sun = kit::add_image(world, "SunDisc", panel, {170.0f, 170.0f}, {520.0f, 250.0f}, colour::white);
    sun->sprite = kit::rounded_sprite(64, 64, 32.0f, colour::sun);
    sun->raycast_target = false;
    kit::add_text(world, "Title", panel, "School Day", {1000.0f, 150.0f}, {0.0f, 230.0f}, 120.0f, colour::white);
    kit::add_text(world, "Subtitle", panel, "Come and play at school!", {900.0f, 60.0f}, {0.0f, 135.0f}, 40.0f,
                  colour::ink, false);
    kit::add_picture_button(world, "PlayButton", panel, "Play", kit::picture::play, {340.0f, 140.0f}, {0.0f, -5.0f},
                            colour::screen_grass, binder(m, &MainMENU::PLAY));
    struct Entry {
        const char* name;
        const char* label;
        const char* picture;
        glm::vec4 colour;
        void (MainMENU::*op)();
    };
    const Entry row[] = {
        {"SettingsButton", "Settings", kit::picture::settings, colour::grape, &MainMENU::Setting},
        {"RateButton", "Rate", kit::picture::rate, colour::screen_orange, &MainMENU::Rate_us},
        {"MoreGamesButton", "More Games", kit::picture::more_games, colour::sea, &MainMENU::More},
        {"PrivacyButton", "Privacy", kit::picture::privacy, colour::ink, &MainMENU::privacy_policy},  // not green on the ground
        {"QuitButton", "Quit", kit::picture::quit, colour::berry, &MainMENU::quitButtonPressed},
    };
    // The row keeps within an old 4:3 screen's width (1108 canvas units).
    constexpr float width = 210.0f, pitch = 220.0f;
    float x = -2.0f * pitch;
    for (const Entry& e : row) {
        engine::Button* b =
            kit::add_button(world, e.name, panel, e.label, {width, 130.0f}, {x, -200.0f}, e.colour, binder(m, e.op));
        b->game_object().child(0)->get_component<engine::Text>()->font_size = 34.0f;
        kit::add_picture(world, b->game_object(), e.picture, kit::PictureSide::Above);
        x += pitch;
    }
    return panel;
}

engine::GameObject* build_character_panel(engine::World& world, engine::GameObject* canvas, MainMENU& menu,
                                          engine::Ref<MainMENU> m) {
    auto* rt = engine::create_ui_object(world, "characterSelectionPanel", canvas);
    rt->fill_parent();
    engine::GameObject* panel = &rt->game_object();
    engine::Image* banner = kit::add_image(world, "Banner", panel, {720.0f, 100.0f}, {0.0f, 285.0f}, colour::white);
    banner->sprite = kit::rounded_sprite(360, 50, 20.0f, colour::cream);
    kit::add_text(world, "Title", &banner->game_object(), "Choose your friend", {700.0f, 90.0f}, {0.0f, 0.0f}, 54.0f);
    // Back keeps to the screen's top-left corner at any shape of screen, as on the level list.
    engine::Button* back = kit::add_picture_button(world, "BackButton", panel, "Back", kit::picture::back, {200.0f, 90.0f},
                                                   {120.0f, -75.0f}, colour::berry,
                                                   binder(m, &MainMENU::CharacterSelectionTOBACK));
    back->game_object().get_component<engine::RectTransform>()->set_anchors({0.0f, 1.0f}, {0.0f, 1.0f});
    kit::add_button(world, "PreviousButton", panel, "<", {130.0f, 130.0f}, {-450.0f, 0.0f}, colour::screen_orange,
                    binder(m, &MainMENU::PreviousCharacter));
    kit::add_button(world, "NextButton", panel, ">", {130.0f, 130.0f}, {450.0f, 0.0f}, colour::screen_orange,
                    binder(m, &MainMENU::NextCharacter));
    engine::Button* select =
        kit::add_picture_button(world, "SelectButton", panel, "Select", kit::picture::select, {320.0f, 100.0f},
                                {0.0f, -240.0f}, colour::screen_grass, binder(m, &MainMENU::GotoLevelSelection));
    select->game_object().set_active(false);
    menu.selectButton = &select->game_object();
    // The name of the friend shown, which the voice says as the carousel turns.
    menu.characterName = &kit::add_text(world, "Name", panel, "", {400.0f, 60.0f}, {0.0f, 195.0f}, 44.0f)->game_object();

    // A dot for each friend under the carousel; GetCharacter lights the one shown.
    constexpr float dot = 26.0f, gap = 44.0f;
    const float first = -0.5f * gap * static_cast<float>(menu.characters.size() - 1);
    auto* dots = engine::create_ui_object(world, "PageDots", panel, {gap * static_cast<float>(menu.characters.size()), dot},
                                          {0.0f, -172.0f});
    for (std::size_t i = 0; i < menu.characters.size(); ++i) {
        engine::Image* d = kit::add_image(world, "Dot", &dots->game_object(), {dot, dot},
                                          {first + gap * static_cast<float>(i), 0.0f}, colour::white);
        d->sprite = kit::rounded_sprite(32, 32, 16.0f);
        d->raycast_target = false;
        kit::mark(d->game_object(), engine::ScreenRole::Image, "page");
        menu.pageDots.emplace_back(&d->game_object());
    }
    return panel;
}

engine::GameObject* build_level_panel(engine::World& world, engine::GameObject* canvas, MainMENU& menu,
                                      engine::Ref<MainMENU> m) {
    auto* panel_rt = engine::create_ui_object(world, "Select_level", canvas);
    panel_rt->fill_parent();
    engine::GameObject* panel = &panel_rt->game_object();
    kit::add_panel(world, "Backdrop", panel, colour::cream)->rect_transform()->bleeds = engine::RectSides::all();
    // Title and Back keep to the top of the screen, Back to its left corner, at any shape of screen.
    engine::Text* title = kit::add_text(world, "Title", panel, "Choose a level", {800.0f, 100.0f}, {0.0f, -75.0f}, 60.0f);
    title->game_object().get_component<engine::RectTransform>()->set_anchors({0.5f, 1.0f}, {0.5f, 1.0f});
    menu.levelTitle = engine::Ref<engine::Text>(title);
    menu.levelTitleWords = title->text;
    menu.levelTitleColour = title->colour;
    menu.levelTitleSize = title->font_size;
    engine::Button* back = kit::add_picture_button(world, "BackButton", panel, "Back", kit::picture::back, {200.0f, 90.0f},
                                                   {120.0f, -75.0f}, colour::berry, binder(m, &MainMENU::Select_levelTOBACK));
    back->game_object().get_component<engine::RectTransform>()->set_anchors({0.0f, 1.0f}, {0.0f, 1.0f});

    // Two rows of ten, wider than the screen: the list scrolls sideways, as many whole columns at a
    // time as the screen's width takes (LevelListLayout sets the widths below).
    constexpr float pitch = 190.0f, face = 150.0f, margin = 16.0f;
    constexpr float content_width = 9 * pitch + face + 2 * margin;
    auto* view_rt = engine::create_ui_object(world, "LevelList", panel, {1280.0f, 400.0f}, {0.0f, 40.0f});
    view_rt->game_object().add_component<engine::Image>()->colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.01f);  // takes drags
    auto* content = engine::create_ui_object(world, "Content", &view_rt->game_object(), {content_width, 400.0f});
    content->set_anchors({0.0f, 0.5f}, {0.0f, 0.5f});
    content->pivot = {0.0f, 0.5f};
    content->set_anchored_position({0.0f, 0.0f});
    auto* scroll = view_rt->game_object().add_component<engine::ScrollRect>();
    scroll->content = engine::Ref<engine::RectTransform>(content);
    scroll->vertical = false;
    auto* layout = view_rt->game_object().add_component<LevelListLayout>();
    layout->pitch = pitch;
    layout->tile = face;
    layout->margin = margin;
    layout->scroll = engine::Ref<engine::ScrollRect>(scroll);
    layout->menu = m;

    const engine::SpriteRef open_face = level_face(false), locked_face = level_face(true), ring = level_ring();
    menu.Unlock_button = open_face;
    menu.lock_button = locked_face;
    for (int i = 0; i < kLevelCount; ++i) {
        const glm::vec2 at{-content_width / 2.0f + margin + face / 2.0f + static_cast<float>(i % 10) * pitch,
                           i < 10 ? 95.0f : -95.0f};
        const int level = i + 1;
        engine::Button* b = kit::add_button(world, "Level" + std::to_string(level), &content->game_object(),
                                            std::to_string(level), {face, face}, at, colour::white, [m, level] {
                                                if (m) m->LEVEL_SELECTion(level);
                                            });
        b->game_object().get_component<engine::Image>()->sprite = open_face;
        engine::GameObject* number = b->game_object().child(0);
        if (auto* label = number->get_component<engine::Text>()) label->font_size = 64.0f;
        // A star in the top corner of a level done, on the number so that it hides with it on a
        // locked level (whose face draws a padlock instead); CheckLocking shows it.
        kit::add_text(world, "Picture", number, kit::picture::star, {56.0f, 56.0f},
                      {face / 2.0f - 30.0f, face / 2.0f - 30.0f}, 36.0f, colour::white);
        b->game_object().add_component<ShineEffect>()->set_enabled(false);
        // The ring round the chosen level, a little larger than the face; MainMENU shows it.
        engine::Image* chosen = kit::add_image(world, "Chosen", &b->game_object(), {face + 22.0f, face + 22.0f},
                                               {0.0f, 0.0f}, colour::white);
        chosen->sprite = ring;
        chosen->raycast_target = false;
        chosen->game_object().set_active(false);
        // A locked button hides its number under a padlock; the button still says which level it is.
        kit::mark(b->game_object(), engine::ScreenRole::Button, "level")->label = std::to_string(level);
        b->game_object().add_component<engine::CanvasGroup>();  // LevelListLayout fades it at the view's edges
        menu.levelButtons.emplace_back(&b->game_object());
        layout->tiles.emplace_back(&b->game_object());
    }

    engine::Image* track = kit::add_image(world, "ScrollbarSelect_level", panel, {900.0f, 36.0f}, {0.0f, -160.0f},
                                          colour::white);
    track->sprite = kit::rounded_sprite(225, 9, 4.5f, {0.85f, 0.8f, 0.7f, 1.0f});
    engine::Image* handle = kit::add_image(world, "Handle", &track->game_object(), {0.0f, 0.0f}, {0.0f, 0.0f},
                                           colour::white);
    handle->sprite = kit::rounded_sprite(100, 9, 4.5f, colour::screen_orange);
    handle->raycast_target = false;
    auto* handle_rt = handle->game_object().get_component<engine::RectTransform>();
    handle_rt->set_anchors({0.0f, 0.0f}, {0.0f, 1.0f});  // the bar sets the sideways anchors
    handle_rt->size_delta = {0.0f, 0.0f};
    auto* bar = track->game_object().add_component<engine::Scrollbar>();
    bar->direction = engine::SliderDirection::LeftToRight;
    bar->handle_rect = engine::Ref<engine::RectTransform>(handle_rt);
    menu.ScrollbarSelect_level = &track->game_object();
    layout->bar = engine::Ref<engine::Scrollbar>(bar);

    // The list and the bar follow each other; the guard stops the echo.
    auto syncing = std::make_shared<bool>(false);
    engine::Ref<engine::Scrollbar> bar_ref(bar);
    engine::Ref<engine::ScrollRect> scroll_ref(scroll);
    scroll->on_value_changed.add([bar_ref, syncing](glm::vec2 p) {
        if (*syncing || !bar_ref) return;
        *syncing = true;
        bar_ref->set_value(p.x);
        *syncing = false;
    });
    bar->on_value_changed.add([scroll_ref, syncing, m](float v) {
        if (!*syncing && scroll_ref) {
            *syncing = true;
            scroll_ref->set_horizontal_normalized_position(v);
            *syncing = false;
        }
        if (m) m->Select_levelSCROLL();
    });

    // Buttons either side of the list: child 0 pages on, child 1 pages back; each shows only while
    // there is somewhere to go.
    auto* arrows = engine::create_ui_object(world, "ScrollbarSelect_level_arrow", panel, {1280.0f, 100.0f},
                                            {0.0f, 40.0f});
    using Page = void (MainMENU::*)();
    for (const auto& [name, label, x, op] : {std::tuple{"MoreRight", ">", 585.0f, Page{&MainMENU::ScrollLevelsOn}},
                                             std::tuple{"MoreLeft", "<", -585.0f, Page{&MainMENU::ScrollLevelsBack}}}) {
        engine::Button* hint = kit::add_button(world, name, &arrows->game_object(), label, {90.0f, 90.0f}, {x, 0.0f},
                                               colour::white, binder(m, op));
        hint->game_object().get_component<engine::Image>()->sprite = kit::rounded_sprite(64, 64, 32.0f, colour::berry);
        if (auto* text = hint->game_object().child(0)->get_component<engine::Text>()) {
            text->font_size = 60.0f;
            text->colour = colour::white;
        }
    }
    arrows->game_object().child(1)->set_active(false);
    menu.ScrollbarSelect_level_arrow = &arrows->game_object();
    layout->arrows = &arrows->game_object();

    engine::Button* start =
        kit::add_picture_button(world, "StartGamebtn", panel, "Start", kit::picture::play, {300.0f, 88.0f},
                                {0.0f, -232.0f}, colour::screen_grass, binder(m, &MainMENU::toStartGame));
    start->game_object().set_active(false);
    menu.StartGamebtn = &start->game_object();
    return panel;
}

}  // namespace

// Puts the whole menu together and returns its controller, already awake. The builders run in a
// fixed order because some of them read what earlier ones stored in the controller.
MainMENU* build_menu_content(engine::World& world) {
    engine::GameObject* holder = world.create("MainMENU");
    holder->set_active(false);  // the controller reads its fields when it wakes
    auto* menu = holder->add_component<MainMENU>();
    engine::Ref<MainMENU> m(menu);

    build_stage(world, *menu);
    engine::GameObject* canvas = kit::create_screen_canvas(world, "Canvas", 0);
    engine::GameObject* main_panel = build_main_panel(world, canvas, m);
    engine::GameObject* characters = build_character_panel(world, canvas, *menu, m);
    engine::GameObject* levels = build_level_panel(world, canvas, *menu, m);
    // Added to the canvas after the other three panels: TOPLAY shows it while the main panel is
    // still active, so it has to lie on top.
    LoadingScreen screen = build_loading_screen(world, "loading", canvas);
    create_rating_panel(world);
    world.create("RatingManager")->add_component<RatingManager>()->MenuSceneIndex = scene::Menu;

    menu->BGMENU = main_panel;
    menu->characterSelectionPanel = characters;
    menu->Select_level = levels;
    menu->loading = screen.root;
    menu->LOginbAR = engine::Ref<engine::Image>(screen.bar);
    // Just after an application start the start-up loading bar runs before the main panel shows.
    menu->loodingStartCHK = world.service<engine::PreferencesStore>().get_int(keys::Start) != 1;
    // Hidden before the controller wakes, not after: awake shows BGMENU when "start" is 1, and
    // hiding it later would undo that.
    main_panel->set_active(false);
    characters->set_active(false);
    levels->set_active(false);
    screen.root->set_active(menu->loodingStartCHK);
    // Wakes the controller, so whatever awake reads has to be set above this line.
    holder->set_active(true);
    return menu;
}

}  // namespace game
