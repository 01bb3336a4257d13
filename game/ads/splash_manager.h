#pragma once
// The start-up scene's consent splash: the consent panel asks about personalised ads; whatever the
// answer, the loading screen and the medium rectangle stay up for 10 s of game time and then the
// menu scene replaces this one. Declining is noted ("consentGiven" = 0, flushed); the answer is not
// passed to the ad manager.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class SplashManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> consentContainer;
    engine::Ref<engine::GameObject> Splashloading;
    std::string privacyPolicyLink = "https://schoolday.example/privacy-policy.html";

    // Banner on, loading screen hidden.
    void start() override;

    void consentGiven();     // the consent panel stays under the loading screen
    void consentNotGiven();  // writes and flushes before the wait, hides the consent panel
    void privacyPolicyClicked();

    // Each answer starts its own wait; the first to end loads the menu and so ends the others.
    engine::Sequence OpenMenu();
};

}  // namespace game
