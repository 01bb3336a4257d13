#pragma once
// A programmer error as each build reports it (engine/core/expect.h): a release build logs
// "programmer error: <message>" and carries on, a debug build aborts with the message.
//
//     GameObject* got = nullptr;
//     test::expect_programmer_error([&] { got = o->child(5); }, "'Box' has no child 5 (it has 1)");
//     if (test::carries_on) { EXPECT_EQ(got, nullptr); }
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace test {

#ifdef NDEBUG
inline constexpr bool carries_on = true;
#else
inline constexpr bool carries_on = false;
#endif

// The message as a death test's pattern matches it literally.
inline std::string literally(const std::string& message) {
    std::string out;
    for (char c : message) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

inline void expect_programmer_error(const std::function<void()>& call, const std::string& message) {
    if constexpr (carries_on) {
        engine::LogCapture log;
        call();
        EXPECT_TRUE(log.contains("programmer error: " + message, engine::LogLevel::Error)) << message;
    } else {
        EXPECT_DEATH(call(), literally(message));
    }
}

}  // namespace test
