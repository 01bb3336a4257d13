#pragma once
// The persistent key-value preferences of the game: 32-bit ints, 32-bit floats and strings by key.
//
// Reads and writes go to an in-memory map, so a write is visible to the next read at once. flush()
// commits every write made since the last flush in one transaction; closing (close() or the
// destructor) flushes too. Writes not flushed are lost only when the process dies without closing.
// A flush that cannot reach the file (disk full, read-only file or folder, a file that cannot be
// opened) keeps its writes pending and says why in save_problem(); the next flush and the close try
// again, opening the file anew if need be.
//
// File schema (SQLite, WAL journal), readable with `sqlite3 preferences.sqlite3 "select * from kv"`:
//   PRAGMA application_id = 0x53446179 ('SDay');  PRAGMA user_version = 1;
//   CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
// The column has no declared type, so each value keeps its storage class: INTEGER for an int,
// REAL for a float, TEXT for a string. Rows of any other storage class (NULL, BLOB, an INTEGER
// outside 32 bits) are skipped on load; SQLite turns a NaN float into NULL, so NaN is not kept.
//
// A file that is not such a store (truncated, damaged even with no schema yet, random bytes, another
// schema or version, anything in its schema besides the kv table: a trigger, view, index or other
// table; a header this SQLite may not read or write, or anything else SQLite refuses for the file's
// own sake) is renamed aside as "<name>.corrupt-YYYYMMDD-HHMMSS" with an error logged, and a fresh
// store is started. Connections run with trusted_schema off. A store that can be read but not
// written (read-only file or folder, a full disk) is read, and its writes stay pending as above.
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

// Why the last writes could not reach the file.
enum class SaveProblem {
    None,         // they did, or the store has no file
    DiskFull,     // no room left (or a file size limit)
    ReadOnly,     // the file or its folder may not be written
    CannotWrite,  // anything else: the file cannot be opened, an I/O error, ...
};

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
    // A file that can be read but not written is opened read-only (is_read_only(), save_problem()
    // says why). Returns false, with an error logged, if the file could not be read at all (locked,
    // unreadable, a directory, ...); the store then keeps its values in memory and its flushes fail
    // until the file can be opened.
    bool open(const std::filesystem::path& path);
    // Flushes and releases the file; the values stay readable in memory and the store is memory
    // only from then on. Returns false if writes were left unsaved (still counted as pending).
    bool close();
    bool is_open() const { return db_ != nullptr; }
    bool is_read_only() const { return db_ != nullptr && read_only_; }
    const std::filesystem::path& path() const { return path_; }

    // None unless the last open or flush failed to make the file hold every write; then why, with
    // SQLite's message (e.g. "database or disk is full") in save_error().
    SaveProblem save_problem() const { return problem_; }
    const std::string& save_error() const { return error_; }

    // An absent key, or one holding another type, reads as 0, 0.0f or "". A float holding a whole
    // number of at most 2^24 in size (exact in a float) reads as that int too; no other conversion is made.
    std::int32_t get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;
    bool has_key(std::string_view key) const;
    // Every key held, in order.
    std::vector<std::string> keys() const;
    // Reads `key` again from the file, which another program may have written since it was opened:
    // the value in memory becomes the file's (absent when the file has none, or holds a type the
    // store skips). False, changing nothing, while a write or removal of the key is pending, or when
    // there is no file or it cannot be read now.
    bool reload(std::string_view key);

    // A write replaces the key's value and its type.
    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    // Reads as absent at once and leaves the file at the next flush, like a write; an absent key is
    // left as it is.
    void remove(std::string_view key);

    // Commits the pending writes; true when the file holds them (or the store has no file). On
    // failure (logged) they stay pending for the next flush. Listeners hear every call, after the
    // commit; close() does not notify them.
    bool flush();
    // Writes and removals not yet in the file.
    std::size_t pending_count() const { return dirty_.size() + removed_.size(); }
    int flush_count() const { return flush_count_; }

    struct Db;  // the SQLite connection

    using FlushListener = std::function<void()>;
    int add_flush_listener(FlushListener listener);
    void remove_flush_listener(int id);

    // Tests: caps the open file at `pages` database pages (never below its size), as a nearly full
    // disk would; the next write that needs a new page fails with "database or disk is full".
    void limit_pages_for_test(int pages);

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <class T>
    T get(std::string_view key) const;
    void set(std::string_view key, Value value);
    // Lays the pending writes and removals over values just read from the file.
    void keep_pending(std::map<std::string, Value, std::less<>>& loaded) const;
    bool commit();
    // Opens `path` read-write, else read-only; false if it could not be read at all. `retry`: a
    // flush opening the file again after a failure, which logs only through the flush's own error.
    bool load(const std::filesystem::path& path, bool retry);
    void set_problem(SaveProblem problem, std::string error);

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;    // written since the last flush
    std::set<std::string, std::less<>> removed_;  // removed since the last flush, not written again
    std::unique_ptr<Db> db_;
    std::filesystem::path path_;
    bool wants_file_ = false;  // opened and not closed since: flushes must reach path_
    bool read_only_ = false;
    SaveProblem problem_ = SaveProblem::None;
    std::string error_;
    std::vector<std::pair<int, FlushListener>> listeners_;
    int next_listener_id_ = 1;
    int flush_count_ = 0;
};

}  // namespace engine
