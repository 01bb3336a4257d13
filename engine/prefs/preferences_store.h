#pragma once
// The persistent key-value preferences of the game: 32-bit ints, 32-bit floats and strings by key.
//
// Reads and writes go to an in-memory map, so a write is visible to the next read at once. flush()
// commits every write made since the last flush in one transaction; closing (close() or the
// destructor) flushes too. Writes not flushed are lost only when the process dies without closing.
//
// File schema (SQLite, WAL journal), readable with `sqlite3 preferences.sqlite3 "select * from kv"`:
//   PRAGMA application_id = 0x53446179 ('SDay');  PRAGMA user_version = 1;
//   CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
// The column has no declared type, so each value keeps its storage class: INTEGER for an int,
// REAL for a float, TEXT for a string. Rows of any other storage class (NULL, BLOB, an INTEGER
// outside 32 bits) are skipped on load; SQLite turns a NaN float into NULL, so NaN is not kept.
//
// A file that is not such a store (truncated, random bytes, another schema or version) is renamed
// aside as "<name>.corrupt-YYYYMMDD-HHMMSS" with an error logged, and a fresh store is started.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/world.h"

namespace engine {

inline constexpr const char* preferences_file_name = "preferences.sqlite3";

// default_data_dir() / preferences_file_name.
std::filesystem::path default_preferences_path();

class PreferencesStore : public Service {
public:
    // Memory only until open(): what a world gets from world.service<PreferencesStore>(), so tests
    // never touch the user's file. The app installs one built with a path.
    PreferencesStore();
    explicit PreferencesStore(World&);
    // Opens `path` at once (see open()).
    explicit PreferencesStore(const std::filesystem::path& path);
    ~PreferencesStore() override;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Closes any open file (flushing it), then loads `path`, creating it if missing. The file's
    // values replace those in memory, except writes still pending, which stay pending on top.
    // Returns false, with an error logged, if no file could be opened (locked, unreadable, a
    // directory, ...); the store then keeps working in memory.
    bool open(const std::filesystem::path& path);
    // Flushes and releases the file; the values stay readable in memory.
    void close();
    bool is_open() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // An absent key, or one holding another type, reads as 0, 0.0f or "".
    std::int32_t get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;
    bool has_key(std::string_view key) const;

    // A write replaces the key's value and its type.
    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // Commits the pending writes. On failure (logged) they stay pending for the next flush.
    // Listeners hear every call, after the commit; close() does not notify them.
    bool flush();
    std::size_t pending_count() const { return dirty_.size(); }
    int flush_count() const { return flush_count_; }

    using FlushListener = std::function<void()>;
    int add_flush_listener(FlushListener listener);
    void remove_flush_listener(int id);

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Db;

    template <class T>
    T get(std::string_view key) const;
    void set(std::string_view key, Value value);
    bool commit();
    bool load(const std::filesystem::path& path);

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    std::unique_ptr<Db> db_;
    std::filesystem::path path_;
    std::vector<std::pair<int, FlushListener>> listeners_;
    int next_listener_id_ = 1;
    int flush_count_ = 0;
};

}  // namespace engine
