#pragma once
// The menu scene's controller: the main panel, the character carousel, the level selection and
// the loading panel into the school scene. One per scene, on the object "MainMENU".
//
// Creation reads the fields set by the scene, so a builder fills them while the object is still
// inactive and activates it afterwards.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/sprite.h"

namespace engine {
class Image;
class Text;
class SceneLoad;
}  // namespace engine

namespace game {

class MainMENU : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static inline engine::Ref<MainMENU> instance;

    ObjectRef BGMENU;
    ObjectRef characterSelectionPanel;
    ObjectRef Select_level;
    ObjectRef ScrollbarSelect_level;        // carries the level list's engine::Scrollbar
    ObjectRef ScrollbarSelect_level_arrow;  // child 0 ">" and child 1 "<": buttons that page the list
    float levelPage = 1.0f;                  // one screen of the list, in the scrollbar's 0..1
    ObjectRef loading;
    engine::Ref<engine::Image> LOginbAR;
    engine::SpriteRef lock_button;
    engine::SpriteRef Unlock_button;
    bool loodingStartCHK = false;
    ObjectRef StartGamebtn;
    int characterIndex = 0;
    ObjectRef library;
    std::vector<ObjectRef> characters;
    std::vector<ObjectRef> pageDots;  // one per character, under the carousel: Image and Accessible
    ObjectRef selectButton;
    ObjectRef characterName;  // a Text: the shown friend's name, said as it is chosen
    // 20; each: Button, Image, ShineEffect, child 0 shown when open, child 1 the ring of the chosen one
    std::vector<ObjectRef> levelButtons;
    std::shared_ptr<engine::SceneLoad> GoTonextScene;
    engine::Ref<engine::Text> levelTitle;  // "Choose a level"; it says which level to finish for a while
    std::string levelTitleWords;
    glm::vec4 levelTitleColour{0.0f};
    float levelTitleSize = 0.0f;

    // Start mode from "start", first-run volumes, banner on and medium rectangle off.
    void awake() override;
    void on_destroy() override;
    // The start-up loading bar, then the back key: one screen back, and the quit question on the
    // main panel.
    void update() override;

    void PLAY();
    engine::Sequence TOPLAY();
    void NextCharacter();
    void PreviousCharacter();
    // Shows friend `index` and says its name (the carousel's title first, as the carousel opens).
    void GetCharacter(int index);
    void GotoLevelSelection();
    void CheckLocking();
    // Chooses level `a` and says it ("Level three."), from the button's label. A locked one shakes
    // and the title says (and the voice speaks) "Finish level N first", N the newest open level.
    void LEVEL_SELECTion(int a);
    void LockedLevel(int level, int to_finish);
    engine::Sequence ShakeLock(ObjectRef button);
    engine::Sequence ShowLockedMessage(std::string words);
    void Select_levelSCROLL();
    // A page of the level list on or back, and the hints after it.
    void ScrollLevelsOn();
    void ScrollLevelsBack();
    // Rings the chosen level (1-based; none for 0) and marks it selected.
    void ShowChosenLevel(int level);
    // Back from the level list to the character choice (its Back button and the back key).
    void Select_levelTOBACK();
    // Back from the character choice to the main panel (its Back button and the back key).
    void CharacterSelectionTOBACK();
    void toStartGame();
    engine::Sequence LoadingNextScene();
    void Setting();
    void Rate_us();
    void More();
    void privacy_policy();
    void quitButtonPressed();

private:
    bool introduce_ = false;  // the next GetCharacter says the carousel's title before the name
    engine::SequenceId lock_shake_ = 0, lock_message_ = 0;
};

}  // namespace game
