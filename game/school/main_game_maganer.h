#pragma once
// The school scene's controller: one per scene, on the object named "MainGameMaganer". It fills the
// day's errands and lessons from the level script, runs the opening sequence, advances from errand
// to errand, enters the classroom and dispatches the mini-games, and carries the scene's buttons.
// Whatever ends an errand sets RUN_THE_GAME; the next advance step starts the next errand.
//
// Creation reads the fields set by the scene, so a builder fills them while the object is still
// inactive and activates it afterwards.
#include <array>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/activity/catalogue.h"
#include "game/activity/school_day.h"

namespace game {

class Arrow;

namespace textbar {
inline constexpr int Errand = 0, Lesson = 1;
}  // namespace textbar

class MainGameMaganer : public SchoolDay {
public:
    static inline engine::Ref<MainGameMaganer> Instance;

    // Scene content, set by the school scene's builder (Player, AAA, cross and the freeze-tag flags
    // are SchoolDay's).
    ObjectRef PanelPause;
    ObjectRef _MainCanves;
    ObjectRef Level_Complete;
    ObjectRef food;
    ObjectRef CUTSCENE_OBJ;
    ObjectRef POSPANEL;
    ObjectRef pauseBTN;
    ObjectRef nextloading;
    std::vector<ObjectRef> POS_towdMove;          // by task id, at least 11
    std::array<ObjectRef, 2> _CAMERA;             // [0] follow camera, [1] classroom camera
    std::vector<ObjectRef> Object_3dOFF;          // HUD: [0] objective bar, [4] joystick
    ObjectRef GO;                                 // the mini-game panel created last
    std::queue<int> myQueue;                      // task ids
    std::queue<int> class_lesson;                 // lesson ids
    bool RUN_THE_GAME = false;
    Catalogue class_lesson_MINIgames;  // every lesson and errand; no builder: not built yet
    int levelCHK = 0;
    int checkPointTriggerIndex = 0;
    int FREEZCHK = 1;
    bool hadERROR = false;
    std::vector<ObjectRef> characters;
    std::vector<ObjectRef> sittingCharacters;
    ObjectRef cutSceneCamera2;
    ObjectRef tutorialButton;

    // Lifecycle: creation fills the queues and starts CUTSCENE_FUN; the first frame registers Instance
    // and connects the controller to the world's HandBack.
    void awake() override;
    void start() override;
    void update() override;  // the advance step
    void on_destroy() override;

    // Opening and the 3D view.
    engine::Sequence CUTSCENE_FUN();
    void BACK_to_3D();

    // Objective bar: with A = textbar::Errand the errand's sentence of task `miniGameIndex`, with
    // textbar::Lesson the lesson's, typed out on the bar for as long as it takes to read; any other A
    // only brings the objective button back. A sentence put up meanwhile takes the bar over: the
    // earlier one's timer then leaves the bar, the banner and the objective button alone.
    // The voice says the entry's spoken form as the sentence goes up.
    engine::Sequence TEXTBAR(int miniGameIndex, int A);
    // The objective button: the popup shows the last sentence and the voice says the current task.
    void ViewTutorial();
    // Says the current task again: the lesson being played (or what its activity set to be said
    // again, see Reminder), else the last errand. Tapping the objective bar calls it.
    void SayObjectiveAgain();

    // Classroom entry and dispatch.
    void CLs_1st(int a);
    engine::Sequence W8(int a);
    void Fuction_MINIgames();
    void TO_2D();

    // Freeze tag: the overlay's button, and the end two seconds after the third freeze.
    void FREZZBTN();
    engine::Sequence w82(int a);

    // Buttons and keys.
    void Escape_Btn();
    void PanelPause_FUN();
    void Resume_FUN();
    void MENU_FUN();
    void Replay_FUN();
    void NXT();
    engine::Sequence NextLoading();
    void Setting();
    void SoundOf();
    void SoundOn();
    void MusicOf();
    void MusicOn();
    void SprintPointerDown();
    void SprintPointerUp();
    void Jump();

    // A part of the day that is not built yet: noted in the transcript ("blocked"), then the child is
    // told it is coming soon and the day goes on; `task_to_put_back` is hidden again (-1: none).
    void skip_unbuilt(const std::string& what, int task_to_put_back);

    // The guidance arrow while the child walks to an errand's destination: the child shown, its arrow
    // shown and aimed at a shown destination, the day not over. Null in the opening, in a room,
    // during a stay and the games outside that take the arrow away, and after the last errand.
    Arrow* walking_arrow();
    // Says the current errand's sentence again, as its announcement said it.
    void say_errand_again();

    // The controller of the live school scene: Instance, else the object named "MainGameMaganer".
    static MainGameMaganer* find(engine::World& world);
    // Raises RUN_THE_GAME and notes "complete" by `by`: what every activity's hand-back comes to.
    void complete(const char* by) override;

private:
    void hand_over();
    int selected_player() const;
    engine::GameObject* destination(int task) const;
    // The objective sentence of lesson or errand `id`, when its catalogue entry announces one.
    std::optional<std::string_view> objective(int id, bool lesson) const;
    // The spoken form of lesson or errand `id`; empty when it has no entry.
    std::string_view spoken(int id, bool lesson) const;
    std::string objective_words() const;
    // A lesson's reminder: its sentence on the bar again for as long as at its start.
    engine::Sequence show_bar_again();
    // What the transcript's "blocked" says of an errand whose activity is missing.
    std::string not_built(int task) const;
    void aim_arrow(int task);
    void stop_character();
    void release_joystick();
    void show_hud(bool shown);
    // While the loading panel is up, its fill bar and percentage Text follow the three seconds of NextLoading.
    engine::Sequence loading_progress();
    engine::Sequence coming_soon(int task_to_put_back);

    // A tap during an opening the child has seen before skips to the hand-over.
    void skip_opening_on_tap();

    engine::Ref<Arrow> walking_arrow_;  // the day's child's arrow, found once
    int player_ = 0;  // the index of the day's character, checked at creation
    engine::SequenceId opening_ = 0;
    bool opening_skippable_ = false;
    int announcement_ = 0;  // counts the sentences put on the objective bar; the last one owns it
    std::string objective_spoken_;  // the spoken form of the last errand or lesson started
};

}  // namespace game
