#pragma once
// The strip that tells the parent progress cannot be saved, and why ("Progress can't be saved: the
// disk is full"): a canvas of its own above every other, with one line near the top centre, below
// the school's objective bar, that takes no taps. It shows while the preferences store holds writes it could not save, from the first
// failure until a flush saves them.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {
class Text;
}

namespace game {

inline constexpr int save_notice_sort_order = 2000;  // above the popups and the ads

class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> strip;
    engine::Ref<engine::Text> label;

    void update() override;
};

// The long-lived "SaveNotice" canvas, hidden; it survives scene changes.
SaveNotice* create_save_notice(engine::World& world);

}  // namespace game
