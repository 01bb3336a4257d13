#include "game/outdoor/feedup.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/core/praise.h"

namespace game {
namespace {

// The empty plate stays in sight this long before the meal is over.
constexpr double kEmptyPlateSeconds = 2.0;

}  // namespace

// Hiding the panel ends a waiting end sequence, so a new showing may start one again.
void FEEDUP::on_enable() {
    Activity::on_enable();
    ending_ = false;
    instruct(world(), "Time to eat! Watch your plate until it is empty.");
}

void FEEDUP::start() {
    if (!ProdImg || ProdImgSprite.empty()) return;
    const int i = world().random().range(0, static_cast<int>(ProdImgSprite.size()));
    ProdImg->sprite = ProdImgSprite[static_cast<std::size_t>(i)];
}

void FEEDUP::update() {
    if (!ProdImg) return;
    ProdImg->set_fill_amount(ProdImg->fill_amount() - 0.002f);
    // update keeps running through the two-second wait, so without ending_ each of those frames
    // would start another end sequence.
    if (ProdImg->fill_amount() <= 0.01f && !ending_) {
        ending_ = true;
        start_sequence(w8(0));
    }
}

engine::Sequence FEEDUP::w8(int a) {
    if (a != 0) co_return;
    co_await engine::wait_seconds(kEmptyPlateSeconds);
    engine::log_info("meal eaten");
    if (engine::GameObject* d = canteenDestination.get()) {
        d->set_active(false);
        if (engine::GameObject* marker = d->child(0)) marker->set_active(true);
        if (engine::GameObject* seat = d->child(1)) seat->set_active(false);
    }
    if (ProdImg) ProdImg->set_fill_amount(1.0f);
    ending_ = false;
    finish();
}

}  // namespace game
