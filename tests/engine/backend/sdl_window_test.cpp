// Real SDL events pushed into a real SdlBackend window (SDL's offscreen driver), read back through
// engine::Input, the UI event system and an on-screen stick.
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ads/app_state_notifier.h"
#include "engine/audio/audio_mixer.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/character/joystick.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "tests/support/test_world.h"

namespace {

// Zeroing the event first leaves the fields not set here at 0. The pressed state follows from the
// type, so the two cannot disagree. A which of 0 stands for an ordinary mouse, while
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, 0 to 1, unlike the mouse's window points. The
// defaults describe one finger on one touch device.
SDL_Event finger(Uint32 type, float nx, float ny, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

// A repeat other than 0 marks the events SDL sends while a key stays down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the backend is made, since SDL picks its video driver when video
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SdlBackend::Options options;
        options.vsync = false;
        backend_ = std::make_unique<engine::SdlBackend>(options);
        // Skipping in SetUp also skips the test body, so no test runs with a backend that failed.
        if (!backend_->ok()) GTEST_SKIP() << "no SDL window can be made here";
        // Drops what creating the window queued, such as focus or size events, so that a test sees
        // only its own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        step();
    }

    engine::SdlBackend& backend() { return *backend_; }
    engine::Input& input() { return w->service<engine::Input>(); }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it and a
    // negative value is an error.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Events are pumped before the frame, so the frame run here already sees them. A false from
    // pump_events() fails the test.
    void step() {
        ASSERT_TRUE(backend_->pump_events(w.world()));
        w.frame();
    }
    // One frame per event. Edges such as key_down() last a single frame, so they can be checked
    // right after the call.
    void send(SDL_Event e) {
        push(e);
        step();
    }
    // Resizes the real window instead of pushing an event, so SDL's own size event has to travel
    // through the backend to the Screen.
    void resize(int width, int height) {
        SDL_SetWindowSize(backend_->sdl_window(), width, height);
        step();
        ASSERT_EQ(w->service<engine::Screen>().size, glm::vec2(width, height));
    }

    test::TestWorld w;
    // Declared after w, so the backend is destroyed before the world.
    std::unique_ptr<engine::SdlBackend> backend_;
};

// --- pointer: a UI button and an on-screen stick on a canvas made for 1280x720 ---

struct ClickCase {
    const char* name;
    Uint8 button;
    Uint32 which;
    int clicks;
};
// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class SdlWindowClick : public SdlWindow, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SdlWindowClick, ReachesAUiButtonOnlyFromTheLeftMouseButton) {
    const ClickCase c = GetParam();
    engine::Canvas* canvas = engine::create_canvas(w.world(), "canvas");
    engine::RectTransform* rt = engine::create_ui_object(w.world(), "button", &canvas->game_object(), {160, 80});
    rt->game_object().add_component<engine::Image>();
    auto* button = rt->game_object().add_component<engine::Button>();
    int clicks = 0;
    button->on_click.add([&] { ++clicks; });
    // The canvas gets a frame before the button is placed by screen position, and another follows
    // so that the button is settled there when the mouse arrives.
    step();
    rt->set_screen_position({300, 200});
    step();

    // Move, press and release take a frame each, all at the button's centre.
    send(mouse_motion(300, 200, c.which));
    send(mouse_button(SDL_MOUSEBUTTONDOWN, 300, 200, c.button, c.which));
    send(mouse_button(SDL_MOUSEBUTTONUP, 300, 200, c.button, c.which));
    step();
    EXPECT_EQ(clicks, c.clicks);
}

// Only the first row may click. The third is a left button as well and differs from it just in the
// device id.
INSTANTIATE_TEST_SUITE_P(Buttons, SdlWindowClick,
                         ::testing::Values(ClickCase{"left", SDL_BUTTON_LEFT, 0, 1},
                                           ClickCase{"right", SDL_BUTTON_RIGHT, 0, 0},
                                           // SDL's copy of a touch: the finger events already fed it
                                           ClickCase{"synthesised_from_touch", SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 0}));

// The stick is added by add_stick() and not in SetUp, so that a test can resize the window before
// the canvas exists.
class SdlWindowStick : public SdlWindow {
protected:
    // Owned by its game object in the world; null until add_stick() has run.
    engine::Joystick* stick = nullptr;

    void add_stick() {
        engine::Canvas* canvas = engine::create_canvas(w.world(), "hud");
        // A square of 200 units, so its edge is 100 units from the centre, and a drag of 50 units
        // reads 0.5.
        engine::RectTransform* area = engine::create_ui_object(w.world(), "joystick", &canvas->game_object(), {200, 200});
        area->game_object().add_component<engine::Image>();
        stick = area->game_object().add_component<engine::Joystick>();
        step();
    }
};

struct DragCase {
    const char* name;
    bool touch;
    glm::ivec2 window;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class SdlWindowDrag : public SdlWindowStick, public ::testing::WithParamInterface<DragCase> {};

// The stick sits at the window's centre with a reach of 100 canvas units; a drag of (60, -80)
// units on screen reads (0.6, 0.8) at any window size.
TEST_P(SdlWindowDrag, MovesTheStickAndLiftingRecentresIt) {
    const DragCase c = GetParam();
    resize(c.window.x, c.window.y);
    add_stick();
    const glm::vec2 size(c.window);
    const glm::vec2 centre = size * 0.5f;
    // In the 640x360 window this is 0.5: the centre is (320, 180) and the drag (30, -40) pixels,
    // ending at (350, 140). Screen y grows downwards, so the negative y reads as +0.8.
    const float units = size.x / 1280.0f;  // pixels per canvas unit
    const glm::vec2 to = centre + glm::vec2(60, -80) * units;
    if (c.touch) {
        // Dividing by the window size turns pixels into the fractions that finger events carry.
        send(finger(SDL_FINGERDOWN, centre.x / size.x, centre.y / size.y));
        // A stop 20 units to the right comes first, so the final reading must follow the latest
        // position and not the first move.
        send(finger(SDL_FINGERMOTION, (centre.x + 20 * units) / size.x, centre.y / size.y));
        send(finger(SDL_FINGERMOTION, to.x / size.x, to.y / size.y));
    } else {
        send(mouse_button(SDL_MOUSEBUTTONDOWN, int(centre.x), int(centre.y)));
        send(mouse_motion(int(centre.x + 20 * units), int(centre.y)));
        send(mouse_motion(int(to.x), int(to.y)));
    }
    EXPECT_TRUE(stick->touched());
    EXPECT_TRUE(input().pointer_held());
    // The kind of pointer must be reported correctly, even though both kinds move the stick alike.
    EXPECT_EQ(input().pointer_is_touch(), c.touch);
    EXPECT_NEAR(stick->horizontal(), 0.6f, 0.02f);
    EXPECT_NEAR(stick->vertical(), 0.8f, 0.02f);

    if (c.touch) send(finger(SDL_FINGERUP, to.x / size.x, to.y / size.y));
    else send(mouse_button(SDL_MOUSEBUTTONUP, int(to.x), int(to.y)));
    EXPECT_FALSE(stick->touched());
    // Compared exactly: the stick snaps back to zero and does not ease towards it.
    EXPECT_EQ(stick->value(), glm::vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Pointers, SdlWindowDrag,
                         ::testing::Values(DragCase{"mouse", false, {1280, 720}},
                                           DragCase{"finger", true, {1280, 720}},
                                           DragCase{"mouse_small_window", false, {640, 360}},
                                           DragCase{"finger_small_window", true, {640, 360}}));

TEST_F(SdlWindowStick, MouseAndFingerDoNotFightOverThePointer) {
    add_stick();
    // This test does not resize, so the coordinates assume a window of 1280x720 with the stick at
    // (640, 360).
    send(mouse_button(SDL_MOUSEBUTTONDOWN, 640, 360));
    send(mouse_motion(690, 360));
    // A second device while the mouse holds the pointer: ignored, lifting it lifts nothing.
    send(finger(SDL_FINGERDOWN, 0.1f, 0.9f));
    send(finger(SDL_FINGERMOTION, 0.05f, 0.95f));
    send(finger(SDL_FINGERUP, 0.05f, 0.95f));
    EXPECT_TRUE(stick->touched());
    // Still the 50 pixels of the mouse drag, 50 / 100 = 0.5; the finger near the corner has
    // changed nothing.
    EXPECT_NEAR(stick->horizontal(), 0.5f, 0.02f);
    EXPECT_NEAR(stick->vertical(), 0.0f, 0.02f);
    send(mouse_button(SDL_MOUSEBUTTONUP, 690, 360));
    EXPECT_FALSE(stick->touched());

    // Now the finger owns it: mouse motion and a second finger do not move the stick.
    send(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3));
    // 50 pixels up, written as a fraction of the 720 pixel height, gives 0.5 vertically.
    send(finger(SDL_FINGERMOTION, 0.5f, 0.5f - 50.0f / 720.0f, 3));
    send(mouse_motion(100, 700));
    send(finger(SDL_FINGERMOTION, 0.9f, 0.9f, 4));
    // A mouse press is turned away too while finger 3 holds the pointer, and it does not take over
    // when that finger lifts: the pointer ends up not held at all.
    send(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 700));
    EXPECT_NEAR(stick->horizontal(), 0.0f, 0.02f);
    EXPECT_NEAR(stick->vertical(), 0.5f, 0.02f);
    send(finger(SDL_FINGERUP, 0.5f, 0.4f, 3));
    EXPECT_FALSE(stick->touched());
    EXPECT_FALSE(input().pointer_held());
}

TEST_F(SdlWindowStick, TouchCopiesOfTheMouseAreNotASecondPointer) {
    add_stick();
    // SDL_MOUSE_TOUCHID marks touches that SDL makes from mouse events, the reverse of the copied
    // click above. Taking them would feed one press in twice.
    send(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID));
    EXPECT_FALSE(input().pointer_held());
    EXPECT_FALSE(stick->touched());
}

TEST_F(SdlWindowStick, LosingFocusLiftsThePointerAndTheKeys) {
    add_stick();
    send(key(SDL_KEYDOWN, SDLK_w));
    send(key(SDL_KEYDOWN, SDLK_LSHIFT));
    send(mouse_button(SDL_MOUSEBUTTONDOWN, 640, 360));
    send(mouse_motion(700, 360));
    ASSERT_TRUE(stick->touched());
    // Releases made while another window has focus may not reach this one, so everything held is
    // let go here. Otherwise W would stay down and the stick would stay pushed.
    send(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input().pointer_held());
    EXPECT_FALSE(stick->touched());
    EXPECT_FALSE(input().key_held(engine::Key::W));
    EXPECT_FALSE(input().key_held(engine::Key::Shift));

    // The releases that arrive once focus is back change nothing; a new press works.
    send(key(SDL_KEYUP, SDLK_w));
    send(mouse_button(SDL_MOUSEBUTTONUP, 700, 360));
    // The pointer was already lifted when focus went, so the late release must not produce a
    // second pointer_up().
    EXPECT_FALSE(input().pointer_up());
    // The press counts as new, which shows that losing focus left no stale state for W.
    send(key(SDL_KEYDOWN, SDLK_w));
    EXPECT_TRUE(input().key_down(engine::Key::W));
}

// --- app state: leaving the window is the app going to the background ---

TEST_F(SdlWindow, FocusAndMinimisingSendTheAppToTheBackgroundAndBack) {
    std::vector<engine::AppState> heard;
    w->service<engine::AppStateNotifier>().on_state_changed.add([&](engine::AppState s) { heard.push_back(s); });
    using engine::AppState;
    // One running sequence, not separate cases: each row starts from the state the row before
    // left. Focus and minimising both lead to the background and either way back leads out, but a
    // notice is sent only when the state changes. So focus gained is silent after a restore, yet
    // brings the app back when it follows a minimise.
    const struct {
        Uint8 event;
        std::vector<AppState> heard;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {AppState::Background}},
        {SDL_WINDOWEVENT_MINIMIZED, {}},  // already away: no second notice
        {SDL_WINDOWEVENT_RESTORED, {AppState::Foreground}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {}},
        {SDL_WINDOWEVENT_MINIMIZED, {AppState::Background}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {AppState::Foreground}},
        {SDL_WINDOWEVENT_MOVED, {}},
        {SDL_WINDOWEVENT_EXPOSED, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.event));
        // Cleared before each event, so a row lists only what that event caused, and an empty list
        // means no notice.
        heard.clear();
        send(window_event(s.event));
        EXPECT_EQ(heard, s.heard);
    }
}

// --- keys ---

struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    engine::Key key;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SdlWindowKeys : public SdlWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlWindowKeys, ReachInput) {
    const KeyCase c = GetParam();
    send(key(SDL_KEYDOWN, c.sym));
    EXPECT_TRUE(input().key_down(c.key));
    EXPECT_TRUE(input().key_held(c.key));
    // Escape doubles as the back button, so back_pressed() must be true for it and false for the
    // other keys.
    EXPECT_EQ(input().back_pressed(), c.key == engine::Key::Escape);
    send(key(SDL_KEYDOWN, c.sym, 1));  // auto-repeat: still held, not pressed again
    EXPECT_FALSE(input().key_down(c.key));
    EXPECT_TRUE(input().key_held(c.key));
    send(key(SDL_KEYUP, c.sym));
    EXPECT_FALSE(input().key_held(c.key));
}

// Several SDL keys can share one engine key: Android's back arrives as Escape, and both shift keys
// as Shift.
INSTANTIATE_TEST_SUITE_P(Keys, SdlWindowKeys,
                         ::testing::Values(KeyCase{"escape", SDLK_ESCAPE, engine::Key::Escape},
                                           KeyCase{"android_back", SDLK_AC_BACK, engine::Key::Escape},
                                           KeyCase{"up", SDLK_UP, engine::Key::Up},
                                           KeyCase{"down", SDLK_DOWN, engine::Key::Down},
                                           KeyCase{"left", SDLK_LEFT, engine::Key::Left},
                                           KeyCase{"right", SDLK_RIGHT, engine::Key::Right},
                                           KeyCase{"w", SDLK_w, engine::Key::W},
                                           KeyCase{"a", SDLK_a, engine::Key::A},
                                           KeyCase{"s", SDLK_s, engine::Key::S},
                                           KeyCase{"d", SDLK_d, engine::Key::D},
                                           KeyCase{"left_shift", SDLK_LSHIFT, engine::Key::Shift},
                                           KeyCase{"right_shift", SDLK_RSHIFT, engine::Key::Shift},
                                           KeyCase{"space", SDLK_SPACE, engine::Key::Space}));

// Two physical keys feed one engine key, so the release of one must not clear it while the other
// is down.
TEST_F(SdlWindow, ShiftStaysHeldUntilBothShiftKeysAreUp) {
    send(key(SDL_KEYDOWN, SDLK_LSHIFT));
    send(key(SDL_KEYDOWN, SDLK_RSHIFT));
    send(key(SDL_KEYUP, SDLK_LSHIFT));
    EXPECT_TRUE(input().key_held(engine::Key::Shift));
    send(key(SDL_KEYUP, SDLK_RSHIFT));
    EXPECT_FALSE(input().key_held(engine::Key::Shift));
}

// --- the window ---

TEST_F(SdlWindow, ResizingTheWindowResizesTheScreen) {
    // The checks are inside resize(), which asserts the new Screen size after a frame; one call
    // shrinks and the other enlarges.
    resize(800, 600);
    resize(1920, 1080);
}

TEST_F(SdlWindow, F11TogglesFullscreenAndBack) {
    SDL_Window* window = backend().sdl_window();
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain fullscreen bit, so this is true for either
    // kind of fullscreen.
    const auto full = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    ASSERT_FALSE(full());
    send(key(SDL_KEYDOWN, SDLK_F11));
    send(key(SDL_KEYDOWN, SDLK_F11, 1));  // held: no second toggle
    send(key(SDL_KEYUP, SDLK_F11));
    EXPECT_TRUE(full());
    EXPECT_FALSE(input().key_held(engine::Key::F11));
    // The fullscreen size depends on the display, so only its being positive can be checked.
    const glm::vec2 size = w->service<engine::Screen>().size;
    EXPECT_GT(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
    // Presents once in each mode, so drawing after the switch is exercised as well.
    backend().present(w.world());
    send(key(SDL_KEYDOWN, SDLK_F11));
    send(key(SDL_KEYUP, SDLK_F11));
    EXPECT_FALSE(full());
    backend().present(w.world());
}

// Stops run() after a few frames, noting what the audio device was meanwhile.
struct QuitSoon : engine::Component {
    int frames = 0;
    std::string driver;
    void update() override {
        // SDL returns null while audio is not running, and a std::string must not be assigned from
        // null. The name is taken during the run because audio is closed again by the time run()
        // returns.
        if (const char* d = SDL_GetCurrentAudioDriver()) driver = d;
        // The equality asks to quit once, in the fifth update; the test then expects exactly 5
        // frames, so the loop must stop without another update.
        if (++frames == 5) world().request_quit();
    }
};

TEST_F(SdlWindow, WithoutAUsableSoundDriverTheGameRunsSilent) {
    // Set before run(), which is where audio starts and SDL reads the variable.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto* quit = w->create("quit")->add_component<QuitSoon>();
    const bool ran = backend().run(w.world());
    // Removed before the checks, so that tests that come later in this process are not affected by
    // it.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(ran);
    EXPECT_EQ(quit->frames, 5);
    // SDL's dummy driver accepts sound and plays nothing, so mixing can go on as usual. The
    // fallback is logged as information, not as an error.
    EXPECT_EQ(quit->driver, "dummy");
    EXPECT_TRUE(log.contains("running silent", engine::LogLevel::Info));
    EXPECT_FALSE(log.contains("audio", engine::LogLevel::Error));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // closed when run() returns
}

// --- scaling, without a window: a high-DPI drawable twice the window's points ---

TEST(SdlInput, ScalesMousePointsAndTouchToDrawablePixels) {
    test::TestWorld w;
    engine::Input& input = w->service<engine::Input>();
    engine::SdlInput sdl;
    // 640x360 points on a 1280x720 drawable give a scale of 2, so the press at (100, 50) lands on
    // (200, 100).
    sdl.set_sizes({640, 360}, {1280, 720});
    sdl.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50), input);
    w.frame();
    EXPECT_EQ(input.pointer_position(), glm::vec2(200, 100));
    sdl.handle(mouse_motion(320, 180), input);
    w.frame();
    EXPECT_EQ(input.pointer_position(), glm::vec2(640, 360));
    // The mouse has to let go first, as a finger is ignored while the mouse holds the pointer.
    sdl.handle(mouse_button(SDL_MOUSEBUTTONUP, 320, 180), input);
    w.frame();
    sdl.handle(finger(SDL_FINGERDOWN, 0.25f, 0.5f), input);
    w.frame();
    // Fractions are multiplied by the drawable size alone: 0.25 x 1280 = 320 and 0.5 x 720 = 360,
    // with no further doubling.
    EXPECT_EQ(input.pointer_position(), glm::vec2(320, 360));
    EXPECT_TRUE(input.pointer_is_touch());

    sdl.set_sizes({0, 0}, {0, 0});  // minimised: the last sizes stay
    // Taking the zero sizes over would make the scale 0 / 0.
    EXPECT_EQ(sdl.mouse_scale(), glm::vec2(2.0f));
}

}  // namespace
