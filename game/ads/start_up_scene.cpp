/*
 * Builds the start-up scene: the long-lived objects, then a canvas with the consent question and a
 * loading screen. A SplashManager component drives it: button clicks reach it through guarded
 * closures, and it receives the consent panel and loading root as fields once both exist.
 */
#include "game/ads/start_up_scene.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/splash_manager.h"
#include "game/core/long_lived_objects.h"
#include "game/core/scene_list.h"
#include "game/core/ui_kit.h"
#include "game/menu/fill_over_time.h"
#include "game/menu/loading_screen.h"

namespace game {

namespace kit = ui_kit;
namespace colour = ui_kit::colour;

SplashManager* build_consent_splash(engine::World& world) {
    engine::GameObject* canvas = kit::create_screen_canvas(world, "Canvas", 0);
    kit::add_panel(world, "Background", canvas, colour::sky);
    kit::add_text(world, "Title", canvas, "School Day", {1000.0f, 140.0f}, {0.0f, 270.0f}, 110.0f, colour::white);

    // Created before the buttons, because their click handlers capture a reference to it.
    auto* splash = world.create("SplashManager")->add_component<SplashManager>();
    engine::Ref<SplashManager> s(splash);
    // Turns a SplashManager method into a click handler. The handler holds a Ref and tests it on
    // every click, so a button that outlives the splash does nothing instead of calling through a
    // dangling pointer.
    auto bind = [s](void (SplashManager::*op)()) {
        return [s, op] {
            if (s) (s.get()->*op)();
        };
    };

    engine::Image* window = kit::add_image(world, "ConsentPanel", canvas, {900.0f, 460.0f}, {0.0f, -50.0f}, colour::white);
    // Drawn at half the panel's 900 by 460 on both axes, so the proportions match.
    window->sprite = kit::rounded_sprite(450, 230, 26.0f, colour::cream);
    engine::GameObject* consent = &window->game_object();
    kit::add_text(world, "Heading", consent, "Hello, friend!", {800.0f, 70.0f}, {0.0f, 170.0f}, 52.0f);
    kit::add_text(world, "Question", consent,
                  "May we show you ads picked just for you?\nA grown-up can help you choose.", {820.0f, 150.0f},
                  {0.0f, 55.0f}, 34.0f, colour::ink, false);
    // This button and the next are centred 340 apart and 280 wide, leaving a 60-unit gap.
    kit::add_button(world, "AcceptButton", consent, "Accept", {280.0f, 100.0f}, {-170.0f, -90.0f}, colour::grass,
                    bind(&SplashManager::consentGiven));
    kit::add_button(world, "DeclineButton", consent, "Decline", {280.0f, 100.0f}, {170.0f, -90.0f}, colour::berry,
                    bind(&SplashManager::consentNotGiven));
    engine::Button* link = kit::add_button(world, "PrivacyPolicyLink", consent, "Privacy Policy", {320.0f, 60.0f},
                                           {0.0f, -185.0f}, glm::vec4(1.0f, 1.0f, 1.0f, 0.7f), bind(&SplashManager::privacyPolicyClicked));
    // Relies on the button's first child holding its caption; without a Text there, the default
    // style stays.
    if (auto* label = link->game_object().child(0)->get_component<engine::Text>()) {
        label->color = colour::sea;
        label->font_size = 30.0f;
    }

    // Parented to the canvas, not the consent panel, so either can be shown or hidden without the
    // other.
    LoadingScreen screen = build_loading_screen(world, "Splashloading", canvas);
    screen.bar->game_object().add_component<FillOverTime>()->seconds = 10.0f;

    splash->consentContainer = consent;
    splash->Splashloading = screen.root;
    return splash;
}

void build_start_up_scene(engine::World& world) {
    create_long_lived_objects(world);
    build_consent_splash(world);
}

}  // namespace game
