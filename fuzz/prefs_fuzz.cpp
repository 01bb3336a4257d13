// The preferences store opening a hostile file (engine::PreferencesStore::open): each input is
// written as preferences.sqlite3 into an emptied folder of its own (below $TMPDIR) and opened.
//
// Besides crashes it stops on a broken promise of engine/prefs/preferences_store.h: in a folder that
// may be written, whatever the file held, the store opens, takes a write, flushes it and reads it back
// after reopening, and at most one file was moved aside.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

const fs::path& folder() {
    static const fs::path made = [] {
        std::string name = (fs::temp_directory_path() / "prefs_fuzz.XXXXXX").string();
        if (!mkdtemp(name.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] { std::error_code ec; fs::remove_all(folder(), ec); });
        return fs::path(name);
    }();
    return made;
}

void empty_folder() {
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
}

// Files moved aside: "preferences.sqlite3.corrupt-…" without the journal's "-wal" and "-shm".
int moved_aside() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(engine::preferences_file_name) + ".corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            ++n;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    empty_folder();
    const fs::path path = folder() / engine::preferences_file_name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::LogCapture quiet;
    {
        engine::PreferencesStore store;
        check(store.open(path), "the store opens in a folder that may be written");
        // Whatever the file held reads without harm.
        for (const std::string_view key : {"selected_level", "SoundVol", "GameToShow", "a", ""}) {
            (void)store.get_int(key);
            (void)store.get_float(key);
            (void)store.get_string(key).size();
        }
        store.set_int("fuzz.written", 42);
        store.set_string("fuzz.text", "one");
        check(store.flush(), "a flush reaches the file");
        store.close();
    }
    {
        engine::PreferencesStore again;
        check(again.open(path), "the store opens again");
        check(again.get_int("fuzz.written") == 42 && again.get_string("fuzz.text") == "one",
              "a flushed write reads back after reopening");
    }
    check(moved_aside() <= 1, "at most one file moved aside");
    return 0;
}
