#pragma once
// A fresh directory for one test, named after it, removed again at the end.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace test {

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix = "schoolday") {
        const auto* unit = ::testing::UnitTest::GetInstance();
        path = std::filesystem::temp_directory_path() /
               (prefix + "_" + std::to_string(unit->random_seed()) + "_" + unit->current_test_info()->name());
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
