#pragma once
// The one message popup of the game, on the long-lived object "PopupCanvas": a plain message with
// OK, the quit confirmation, and the rating request. Opening any kind shows the medium-rectangle ad;
// every handler that closes the popup hides it. Showing a kind while another is up switches the
// buttons and texts in place. The back key closes it as its way out does: OK, No, Later.
//
// The voice reads a message to the child as it opens; the quit and rating popups are addressed to
// the parent and are not spoken.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/core/back_key.h"

namespace engine {
class Text;
class Image;
}

namespace game {

class PopUpManager : public engine::Component {
public:
    static inline engine::Ref<PopUpManager> instance;

    engine::Ref<engine::GameObject> popUpCanvas;
    engine::Ref<engine::Text> popUpHeadingText;
    engine::Ref<engine::Text> popUpMessageText;
    engine::Ref<engine::Image> okButton;
    engine::Ref<engine::Image> appQuitYesButton;
    engine::Ref<engine::Image> appQuitNoButton;
    engine::Ref<engine::Image> rateYesButton;
    engine::Ref<engine::Image> rateLaterButton;
    engine::Ref<engine::Image> rateNeverButton;

    void awake() override;
    void on_destroy() override;

    // The caller sets the heading and message first; they are left as they are. The voice says the
    // message, or `spoken` in its place when that is given (a task's spoken form).
    void DisplayPopUp();
    void DisplayPopUpSaying(std::string_view spoken);
    void OKPressed();
    void displayApplicationQuitPopup();
    void quitGame();
    void showRatingPopup();
    void RatingYesPressed();
    void RatingNeverPressed();
    // The quit No and rating Later buttons: close without anything else.
    void appQuitNoPressed();
    void RatingLaterPressed();

private:
    enum class Kind { Message, Quit, Rating };
    void open(Kind kind, std::string_view spoken = {});
    void close();

    Kind kind_ = Kind::Message;
    BackLayer back_;
};

}  // namespace game
