/*
 * Shows a strip near the top of the screen while changes are waiting that can't be saved.
 * create_save_notice() builds a persistent canvas with a hidden strip and its label, and update()
 * polls the preferences store to word, show or hide it.
 */
#include "game/core/save_notice.h"

#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/core/saved_state.h"
#include "game/core/ui_kit.h"

namespace game {

namespace kit = ui_kit;

void SaveNotice::update() {
    const auto* store = world().find_service<engine::PreferencesStore>();
    // A problem with nothing pending shows no notice, and neither does a world without a store.
    const bool unsaved =
        store && store->save_problem() != engine::SaveProblem::None && store->pending_count() > 0;
    // Worded before the strip is shown, and again on each unsaved update, so the text follows a
    // change of problem.
    if (unsaved && label) label->text = "Progress can't be saved: " + save_problem_words(store->save_problem());
    if (strip && strip->active_self() != unsaved) strip->set_active(unsaved);
}

SaveNotice* create_save_notice(engine::World& world) {
    engine::Canvas* canvas = engine::create_canvas(world, "SaveNotice", save_notice_sort_order);
    canvas->match_width_or_height = 0.5f;
    engine::GameObject* root = &canvas->game_object();
    world.dont_destroy_on_load(root);
    // The component sits on the canvas root, not on the strip, so hiding the strip doesn't
    // deactivate the object that has to show it again.
    auto* notice = root->add_component<SaveNotice>();

    // Top centre, below the school's objective bar and between the buttons in the top corners.
    // A rounded face drawn at a quarter of its pixel size keeps its corners round.
    auto* strip_rt = engine::create_ui_object(world, "Strip", root, {900.0f, 48.0f});
    strip_rt->set_anchors({0.5f, 1.0f}, {0.5f, 1.0f});
    strip_rt->set_anchored_position({0.0f, -152.0f});
    engine::GameObject* strip = &strip_rt->game_object();
    // Static, so the sprite is made once and shared by later calls.
    static const engine::SpriteRef face = kit::rounded_sprite(225, 12, 6.0f);
    kit::put_image(*strip, face, colour::butter, false);
    engine::Text* label = kit::add_text(world, "Label", strip, "", {870.0f, 40.0f}, {0.0f, 0.0f}, 24.0f);
    kit::mark(label->game_object(), engine::ScreenRole::Text, "save notice");

    notice->strip = engine::Ref<engine::GameObject>(strip);
    notice->label = engine::Ref<engine::Text>(label);
    // Starts hidden; update() shows it when there is something to report.
    strip->set_active(false);
    return notice;
}

}  // namespace game
