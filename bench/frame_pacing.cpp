// Frame pacing of the game's own scenes at 1280x720 through the offscreen path: the school scene
// with its HUD up (level 1, FromNext 1), and the classroom quiz on top of it. Each frame is the
// world's step plus the draw, waited for; the draw alone is reported too. Prints
//   school: N fps = R x the 60 Hz rate (R >= 1.0 keeps up with the display)
// where R is frames per second over 60. Writes frame_pacing_*.png.
// Options: --frames=N (default 300).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/backend/sdl/screenshot.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/rect_transform.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "game/minigames/arithmetic/arithmetic_panels.h"
#include "game/school/main_game_maganer.h"
#include "game/start/session.h"
#if SCHOOLDAY_PACING_AUTOPILOT
#include "autopilot/autopilot.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr float step = 1.0f / 60.0f;
constexpr int width = 1280, height = 720;

struct Timing {
    double frame_ms = 0.0;  // step + draw, mean
    double draw_ms = 0.0;   // draw alone, mean
    double worst_ms = 0.0;  // slowest step + draw
};

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// `step_world`: false keeps the world still (a quiz answered by a player would move on).
Timing measure(engine::World& world, engine::Screenshotter& shots, int frames, bool step_world) {
    for (int i = 0; i < 10; ++i) shots.draw(world, width, height);  // shaders and textures settle
    Timing t;
    std::vector<double> all;
    all.reserve(std::size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        if (step_world) world.frame(step);
        const auto drawn = Clock::now();
        shots.draw(world, width, height);
        t.draw_ms += ms_since(drawn);
        all.push_back(ms_since(start));
    }
    for (double v : all) t.frame_ms += v;
    t.frame_ms /= double(frames);
    t.draw_ms /= double(frames);
    t.worst_ms = *std::max_element(all.begin(), all.end());
    return t;
}

void report(const char* name, const Timing& t) {
    // The ratio is frames per second over 60: 1.0 or more keeps up with a 60 Hz display.
    const double fps = 1000.0 / t.frame_ms;
    std::printf("%s: %.1f fps = %.2f x the 60 Hz rate (%.2f ms a frame, draw %.2f ms, slowest %.2f ms)\n", name, fps,
                fps / 60.0, t.frame_ms, t.draw_ms, t.worst_ms);
}

std::size_t lessons(engine::World& world) { return world.service<game::Transcript>().count("lesson"); }

// Walks to the first lesson as a child would when the autopilot is built; otherwise (or if it
// does not get there) puts the addition board into the classroom panel directly.
void open_quiz(engine::World& world) {
#if SCHOOLDAY_PACING_AUTOPILOT
    world.service<autopilot::Autopilot>().set_seed(1);
    for (int i = 0; i < 60 * 240 && lessons(world) == 0 && !world.quit_requested(); ++i) world.frame(step);
    if (lessons(world) > 0) {
        for (int i = 0; i < 60; ++i) world.frame(step);  // the board's entrance
        std::printf("quiz reached by playing (%.1f s of game time)\n", world.time().time);
        return;
    }
#endif
    engine::GameObject* panel = world.find("POSPANEL");
    if (!panel) {
        std::printf("quiz: the school scene has no POSPANEL; drawing the school scene only\n");
        return;
    }
    for (engine::GameObject* p = panel; p; p = p->parent()) p->set_active(true);
    const glm::vec3 at = panel->transform().position();
    engine::GameObject* board = world.instantiate(game::make_addition_panel(), at, glm::quat(1, 0, 0, 0));
    board->set_parent(panel, false);
    board->transform().set_position(at);
    for (int i = 0; i < 60; ++i) world.frame(step);
    std::printf("quiz: addition board placed in the classroom panel\n");
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.starts_with("--frames=")) frames = std::max(1, std::atoi(argv[i] + 9));
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("schoolday_pacing_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    int code = 0;
    {
        engine::World world;
        world.service<engine::Screen>().size = {float(width), float(height)};
        game::SessionOptions session;
        session.data_dir = data;
        session.level = 1;
        session.headless = true;
        game::start_session(world, session);
        // The school scene loads on the next frame; skip its opening cut-scene as "next level" does.
        world.service<engine::PreferencesStore>().set_int(game::keys::FromNext, 1);
        engine::Screenshotter shots;
        if (!shots.ok()) {
            std::fprintf(stderr, "frame_pacing: no OpenGL context can be made here\n");
            code = 1;
        } else {
            for (int i = 0; i < 60 * 3; ++i) world.frame(step);  // the HUD comes up
            engine::write_png(shots.capture(world, width, height), "frame_pacing_school.png");
            report("school", measure(world, shots, frames, true));
            open_quiz(world);
            engine::write_png(shots.capture(world, width, height), "frame_pacing_quiz.png");
            report("quiz", measure(world, shots, frames, false));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return code;
}
