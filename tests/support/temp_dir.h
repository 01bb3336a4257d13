#pragma once
// A fresh directory for one test under $TMPDIR (or /tmp), named after the test, removed with
// everything in it when the TempDir goes, and once more when the test program ends: a world that
// outlives its TempDir (a fixture's base class, a store closed last) may still write its files, and a
// failing test leaves nothing behind either.
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace test {

namespace detail {

// Every directory a TempDir made in this program, removed again at its end.
class MadeDirs {
public:
    void add(const std::filesystem::path& path) {
        const std::lock_guard lock(mutex_);
        paths_.push_back(path);
    }
    ~MadeDirs() {
        for (const auto& path : paths_) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> paths_;
};

inline MadeDirs& made_dirs() {
    static MadeDirs dirs;
    return dirs;
}

// One path component: a parameterised test's name holds a '/'.
inline std::string file_name_part(std::string text) {
    for (char& c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) c = '_';
    return text;
}

}  // namespace detail

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix = "schoolday") {
        static std::atomic<int> made{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "no_test";
        // The process and a count keep apart the test programs ctest runs side by side and two
        // directories of one test.
        path = std::filesystem::temp_directory_path() /
               detail::file_name_part(prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(made++) + "_" +
                                      test);
        detail::made_dirs().add(path);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

}  // namespace test
