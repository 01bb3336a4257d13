/*
 * Builds the first screen: the consent question for a parent, and the loading screen that belongs
 * to it. Both sit on one canvas, while a separate SplashManager object receives the answers. The
 * buttons reach it through small callbacks, and it gets its two panels once they are built.
 */
#include "game/start/start_up_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reserved_area.h"
#include "engine/ui/text.h"
#include "game/ads/splash_manager.h"
#include "game/core/ui_kit.h"
#include "game/menu/fill_over_time.h"
#include "game/menu/loading_screen.h"
#include "game/start/long_lived_objects.h"
#include "game/start/scene_list.h"

namespace game {

namespace kit = ui_kit;

SplashManager* build_consent_splash(engine::World& world) {
    engine::GameObject* canvas = kit::create_screen_canvas(world, "Canvas", 0);
    // The sky behind the consent question covers the ads' strip too; nothing sits on it.
    kit::add_panel(world, "Background", canvas, colour::sky)->rect_transform()->bleeds = engine::RectSides::all();
    kit::add_text(world, "Title", canvas, "School Day", {1000.0f, 100.0f}, {0.0f, 306.0f}, 80.0f, colour::white);

    auto* splash = world.create("SplashManager")->add_component<SplashManager>();
    // The callbacks hold this reference instead of the bare pointer, so a tap after the splash is
    // gone does nothing.
    engine::Ref<SplashManager> s(splash);
    // Turns a SplashManager method into a button callback. Both captures are copies, because the
    // callbacks outlive this function.
    auto bind = [s](void (SplashManager::*op)()) {
        return [s, op] {
            if (s) (s.get()->*op)();
        };
    };

    // The question is for a parent: what is asked, and what each answer does, in plain words.
    engine::Image* window = kit::add_image(world, "ConsentPanel", canvas, {1040.0f, 540.0f}, {0.0f, -30.0f}, colour::white);
    window->sprite = kit::rounded_sprite(520, 280, 26.0f, colour::cream);
    engine::GameObject* consent = &window->game_object();
    consent->add_component<engine::AdFreeScreen>();  // nothing drawn over the question or its link
    kit::add_text(world, "Heading", consent, consent_text::heading, {900.0f, 60.0f}, {0.0f, 226.0f}, 46.0f, colour::berry);
    kit::add_text(world, "Question", consent, consent_text::question, {960.0f, 90.0f}, {0.0f, 152.0f}, 34.0f);
    kit::add_text(world, "Promise", consent, consent_text::promise, {960.0f, 70.0f}, {0.0f, 62.0f}, 28.0f, colour::ink,
                  false);
    struct Answer {
        const char* name;
        const char* label;
        const char* effect;
        float x;
        glm::vec4 colour;
        void (SplashManager::*op)();
    };
    // Each answer is a button with its effect written below, centred 250 to either side. The 340
    // wide buttons leave 160 between them and the 460 wide texts leave 40, so a wider text would
    // soon run into its neighbour.
    for (const Answer& a : {Answer{"AcceptButton", consent_text::allow, consent_text::allow_effect, -250.0f,
                                   colour::screen_grass, &SplashManager::consentGiven},
                            Answer{"DeclineButton", consent_text::decline, consent_text::decline_effect, 250.0f,
                                   colour::berry, &SplashManager::consentNotGiven}}) {
        kit::add_button(world, a.name, consent, a.label, {340.0f, 96.0f}, {a.x, -42.0f}, a.colour, bind(a.op));
        kit::add_text(world, std::string(a.name) + "Effect", consent, a.effect, {460.0f, 64.0f}, {a.x, -130.0f}, 24.0f,
                      colour::ink, false);
    }
    engine::Button* link = kit::add_button(world, "PrivacyPolicyLink", consent, "Privacy Policy", {320.0f, 56.0f},
                                           {0.0f, -218.0f}, glm::vec4(1.0f, 1.0f, 1.0f, 0.7f), bind(&SplashManager::privacyPolicyClicked));
    // The button's first child carries its label, restyled here to look like a link on the pale
    // button. A child without a Text is left as it is.
    if (auto* label = link->game_object().child(0)->get_component<engine::Text>()) {
        label->colour = colour::sea;
        label->font_size = 30.0f;
    }

    LoadingScreen screen = build_loading_screen(world, "Splashloading", canvas);
    screen.bar->game_object().add_component<FillOverTime>()->seconds = 10.0f;

    // The component was added before these panels existed, so they are handed over last. Nothing
    // above calls its methods directly; the buttons do so only when tapped.
    splash->consentContainer = consent;
    splash->Splashloading = screen.root;
    return splash;
}

void build_start_up_scene(engine::World& world) {
    // The managers come first, so they exist before the SplashManager is created.
    create_long_lived_objects(world);
    build_consent_splash(world);
}

}  // namespace game
