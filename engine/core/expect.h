#pragma once
// Programmer errors, as opposed to bad data from outside: a scene built wrong, an index that cannot
// be there. A debug build (NDEBUG not defined) logs the message as an error and aborts, so the fault
// shows where it happens; a release build logs the same error and the caller carries on.
//
//     GameObject* seat = engine::expect(index < o->child_count(), "the destination has no seat")
//                            ? o->child(index) : nullptr;
#include <string_view>

namespace engine {

// Reports a programmer error: logs "programmer error: <message>"; a debug build then writes it to
// standard error (whoever listens to the log) and aborts.
void programmer_error(std::string_view message);

// True when `condition` holds; otherwise reports `message` (see programmer_error) and returns false,
// so a release build can skip what depends on it.
inline bool expect(bool condition, std::string_view message) {
    if (!condition) programmer_error(message);
    return condition;
}

}  // namespace engine
