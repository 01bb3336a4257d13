#pragma once
// What the game asks of the device: open an address in the browser or store, vibrate, keep the
// screen awake, which platform this is and the application's identifier, quit.
//
// Headless (the default) records addresses without opening them; the desktop front-end calls
// set_headless(false) and accepted addresses then go to the system opener (xdg-open).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/system_opener.h"

namespace engine {

enum class PlatformKind { Desktop, Android, IOS };

class Platform : public Service {
public:
    // Standalone, for tests: quit() then only sets quit_requested().
    Platform();
    explicit Platform(World& world);
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool headless() const { return headless_; }
    void set_headless(bool headless) { headless_ = headless; }
    SystemOpener& opener() { return opener_; }

    // Refuses (false, error logged) any address url_refusal() rejects. An accepted one is recorded
    // and announced to listeners, then, unless headless, handed to the opener without waiting on it;
    // false if the opener could not be started. Children that ended are reaped every frame.
    bool open_url(std::string_view address);
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

    // Counted and announced; the SDL backend listens to rumble a gamepad.
    void vibrate();
    int vibration_count() const { return vibration_count_; }

    void set_keep_screen_awake(bool awake);
    bool keep_screen_awake() const { return keep_screen_awake_; }

    PlatformKind platform() const { return kind_; }
    void set_platform(PlatformKind kind) { kind_ = kind; }

    const std::string& application_identifier() const { return application_identifier_; }
    void set_application_identifier(std::string id) { application_identifier_ = std::move(id); }

    // Asks the world to end after the current frame.
    void quit();
    bool quit_requested() const { return world_ ? world_->quit_requested() : quit_requested_; }

    // Listeners are called after the state changed; the returned id removes one of any kind.
    int add_url_listener(std::function<void(const std::string&)> listener);
    int add_vibration_listener(std::function<void()> listener);
    int add_keep_awake_listener(std::function<void(bool)> listener);
    void remove_listener(int id);

private:
    template <class Fn>
    struct Listener {
        int id;
        Fn fn;
    };
    template <class Fn, class... Args>
    static void notify(const std::vector<Listener<Fn>>& listeners, const Args&... args);

    World* world_ = nullptr;
    int hook_id_ = 0;
    bool headless_ = true;
    SystemOpener opener_;
    std::vector<std::string> opened_urls_;
    int vibration_count_ = 0;
    bool keep_screen_awake_ = false;
    PlatformKind kind_ = PlatformKind::Desktop;
    std::string application_identifier_ = "com.schoolday.game";
    bool quit_requested_ = false;
    int next_listener_id_ = 1;
    std::vector<Listener<std::function<void(const std::string&)>>> url_listeners_;
    std::vector<Listener<std::function<void()>>> vibration_listeners_;
    std::vector<Listener<std::function<void(bool)>>> keep_awake_listeners_;
};

}  // namespace engine
