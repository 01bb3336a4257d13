#include "engine/prefs/preferences_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/data_dir.h"

namespace engine {
namespace {

constexpr int application_id = 0x53446179;  // 'SDay'
constexpr int schema_version = 1;
constexpr int busy_timeout_ms = 250;  // a flush runs on the main thread: never wait long for a lock

// Why a file could not be used: Foreign files are moved aside, Unavailable ones are left alone
// (locked, unreadable, a directory, ...) and the store runs in memory.
enum class Verdict { Ok, Foreign, Unavailable };

struct Failure {
    Verdict verdict = Verdict::Ok;
    std::string reason;
    SaveProblem problem = SaveProblem::None;
};

// What keeps a write from the file, from SQLite's code and the system error behind it.
SaveProblem problem_of(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const int sys = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT || sys == EFBIG) return SaveProblem::DiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || sys == EROFS || sys == EACCES || sys == EPERM)
        return SaveProblem::ReadOnly;
    return SaveProblem::CannotWrite;
}

// Why no file can be made in `folder`: an unnamed file is made and dropped at once to ask.
SaveProblem folder_problem(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return SaveProblem::CannotWrite;
    }
    if (errno == EACCES || errno == EPERM || errno == EROFS) return SaveProblem::ReadOnly;
    if (errno == ENOSPC || errno == EDQUOT) return SaveProblem::DiskFull;
    return SaveProblem::CannotWrite;
}

// Errors that come from around the file (locks, permissions, the disk): the file itself may be a
// good store. Any other error met while reading it (not a database, damaged, an unsupported format,
// a record too big, memory a damaged page asks for) is the file's own.
bool caused_by_surroundings(int primary) {
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

Failure failure_from(sqlite3* db, int rc, std::string_view what) {
    const Verdict v = caused_by_surroundings(rc & 0xff) ? Verdict::Unavailable : Verdict::Foreign;
    return {v, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), problem_of(db, rc)};
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    // SQLITE_ROW, SQLITE_DONE or an error code (kept in rc()).
    int step() {
        const int r = sqlite3_step(stmt_);
        if (r != SQLITE_ROW && r != SQLITE_DONE) rc_ = r;
        return r;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Runs a statement expected to give one integer row (a pragma).
Failure query_int(sqlite3* db, const char* sql, long long& out) {
    Statement s(db, sql);
    if (!s.ok()) return failure_from(db, s.rc(), sql);
    const int r = s.step();
    if (r != SQLITE_ROW) return failure_from(db, s.rc(), sql);
    out = sqlite3_column_int64(s.get(), 0);
    return {};
}

Failure exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure_from(db, rc, sql);
    return {};
}

Failure foreign(std::string reason) { return {Verdict::Foreign, std::move(reason)}; }

// The one object of a store's schema, as SQLite keeps its text.
constexpr std::string_view kv_table_sql = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

Failure create_schema(sqlite3* db) {
    static const std::string sql = "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE; " + std::string(kv_table_sql) +
                                   "; PRAGMA application_id=" +
                                   std::to_string(application_id) +
                                   "; PRAGMA user_version=" + std::to_string(schema_version) + "; COMMIT;";
    Failure f = exec(db, sql.c_str());
    if (f.verdict != Verdict::Ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return f;
}

std::string column_text(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// SQLite's own check of the pages, which opening and reading alone do not make.
Failure quick_check(sqlite3* db) {
    Statement s(db, "PRAGMA quick_check");
    if (!s.ok()) return failure_from(db, s.rc(), "quick_check");
    if (s.step() != SQLITE_ROW) return failure_from(db, s.rc(), "quick_check");
    const std::string text = column_text(s.get(), 0);
    if (text != "ok") return foreign("quick_check: " + (text.empty() ? std::string("?") : text));
    return {};
}

// Checks that `db` is a store. An empty file becomes one when `writable`; read-only, it is left
// empty and `empty` set.
Failure check_schema(sqlite3* db, bool writable, bool& empty) {
    empty = false;
    long long app = 0, version = 0, objects = 0;
    if (Failure f = query_int(db, "PRAGMA application_id", app); f.verdict != Verdict::Ok) return f;
    // Opened for writing, yet read-only once its header was read: the header asks for a newer
    // writer (write version above 2), which this store cannot be.
    if (writable && sqlite3_db_readonly(db, "main") == 1) return foreign("its header allows reading only");
    if (Failure f = query_int(db, "PRAGMA user_version", version); f.verdict != Verdict::Ok) return f;
    if (Failure f = query_int(db, "SELECT count(*) FROM sqlite_schema", objects); f.verdict != Verdict::Ok) return f;
    const bool blank = app == 0 && version == 0 && objects == 0;
    if (!blank) {
        if (app != application_id) return foreign("application_id is " + std::to_string(app));
        if (version != schema_version) return foreign("user_version is " + std::to_string(version));
        // Anything besides the kv table (a trigger above all) would run with the game's writes.
        Statement s(db, "SELECT type, name, sql FROM sqlite_schema");
        if (!s.ok()) return failure_from(db, s.rc(), "schema");
        while (s.step() == SQLITE_ROW) {
            const std::string type = column_text(s.get(), 0), name = column_text(s.get(), 1);
            if (type != "table" || name != "kv") return foreign("the schema holds " + type + " '" + name + "'");
            if (column_text(s.get(), 2) != kv_table_sql) return foreign("table kv is not the store's own");
        }
        if (s.rc() != SQLITE_OK) return failure_from(db, s.rc(), "schema");
    }
    // A file with no schema yet is checked too: damaged pages there take the new store's writes, and
    // the next open would set it aside with them.
    if (Failure f = quick_check(db); f.verdict != Verdict::Ok) return f;
    if (blank && !writable) {
        empty = true;
        return {};
    }
    if (blank) {
        if (Failure f = create_schema(db); f.verdict != Verdict::Ok) return f;
        // The check the next open makes, made now, while the file holds nothing to lose.
        if (Failure f = quick_check(db); f.verdict != Verdict::Ok) return f;
    }
    if (!writable) return {};
    if (Failure f = exec(db, "PRAGMA journal_mode=WAL"); f.verdict != Verdict::Ok) return f;
    return exec(db, "PRAGMA synchronous=FULL");
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the file and its journal sidecars to a fresh "<name>.corrupt-<time>[-n]" name.
bool move_aside(const std::filesystem::path& path, std::filesystem::path& aside) {
    const std::string base = path.string() + ".corrupt-" + timestamp();
    aside = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec) || std::filesystem::exists(aside.string() + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        log_error("cannot move the unreadable preferences store " + path.string() + " aside to " + aside.string() +
                  ": " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = path.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside.string() + suffix, ec);
    }
    return true;
}

}  // namespace

std::filesystem::path default_preferences_path() { return default_data_dir() / preferences_file_name; }

struct PreferencesStore::Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle) sqlite3_close_v2(handle);
    }
};

namespace {

using Values = std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>>;

// Opens a connection with the schema's code kept from running anything but plain SQL.
Failure connect(const std::string& name, int flags, std::unique_ptr<PreferencesStore::Db>& db) {
    const int rc = sqlite3_open_v2(name.c_str(), &db->handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        Failure f = failure_from(db->handle, rc, "open");
        f.verdict = Verdict::Unavailable;  // nothing of the file has been read yet
        // A file that could not be made: SQLite's last error is from its read-only second try.
        std::error_code ec;
        if ((flags & SQLITE_OPEN_CREATE) && !std::filesystem::exists(name, ec))
            f.problem = folder_problem(std::filesystem::path(name).parent_path());
        return f;
    }
    sqlite3_busy_timeout(db->handle, busy_timeout_ms);
    return exec(db->handle, "PRAGMA trusted_schema=OFF");
}

// A value column as the store keeps it; none for the storage classes it skips.
std::optional<Values::mapped_type> column_value(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(st, column);
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(v);
            return std::nullopt;
        }
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(st, column));
        case SQLITE_TEXT: return column_text(st, column);
        default: return std::nullopt;
    }
}

Failure read_values(sqlite3* db, Values& loaded) {
    Statement s(db, "SELECT key, value FROM kv");
    if (!s.ok()) return failure_from(db, s.rc(), "read kv");
    while (s.step() == SQLITE_ROW) {
        sqlite3_stmt* st = s.get();
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) continue;
        if (auto value = column_value(st, 1)) loaded.emplace(column_text(st, 0), std::move(*value));
    }
    if (s.rc() != SQLITE_OK) return failure_from(db, s.rc(), "read kv");
    return {};
}

// The file as it stands, for reading only: plainly first, then as an immutable file, which needs
// neither the journal's side files nor a lock (a folder that may not be written, a full disk).
Failure open_for_reading(const std::filesystem::path& path, std::unique_ptr<PreferencesStore::Db>& out,
                         Values& loaded) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {Verdict::Unavailable, "no file to read", {}};
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
        else
            uri += c;
    }
    uri += "?immutable=1";
    Failure f;
    for (const bool immutable : {false, true}) {
        auto db = std::make_unique<PreferencesStore::Db>();
        f = immutable ? connect(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db)
                      : connect(path.string(), SQLITE_OPEN_READONLY, db);
        bool empty = false;
        if (f.verdict == Verdict::Ok) f = check_schema(db->handle, false, empty);
        Values values;
        if (f.verdict == Verdict::Ok && !empty) f = read_values(db->handle, values);
        if (f.verdict == Verdict::Ok) {
            out = std::move(db);
            loaded = std::move(values);
            return {};
        }
        if (f.verdict == Verdict::Foreign) return f;
    }
    return f;
}

}  // namespace

PreferencesStore::PreferencesStore() = default;
PreferencesStore::PreferencesStore(World&) {}
PreferencesStore::PreferencesStore(const std::filesystem::path& path) { open(path); }

PreferencesStore::~PreferencesStore() { close(); }

bool PreferencesStore::open(const std::filesystem::path& path) {
    close();
    path_ = path;
    wants_file_ = true;
    if (load(path, false)) return true;
    log_error("preferences are kept in memory only: " + path.string() + " could not be opened");
    return false;
}

void PreferencesStore::set_problem(SaveProblem problem, std::string error) {
    problem_ = problem;
    error_ = std::move(error);
}

bool PreferencesStore::load(const std::filesystem::path& path, bool retry) {
    Failure f;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = std::make_unique<Db>();
        f = connect(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
        // A file opened read-write may still refuse writes (a read-only file, a read-only mount).
        if (f.verdict == Verdict::Ok && sqlite3_db_readonly(db->handle, "main") == 1)
            f = {Verdict::Unavailable, "open: attempt to write a readonly database", SaveProblem::ReadOnly};
        bool empty = false;
        if (f.verdict == Verdict::Ok) f = check_schema(db->handle, true, empty);
        Values loaded;
        if (f.verdict == Verdict::Ok) f = read_values(db->handle, loaded);

        if (f.verdict == Verdict::Ok) {
            keep_pending(loaded);  // writes made before opening stay pending on top of the file
            values_ = std::move(loaded);
            db_ = std::move(db);
            read_only_ = false;
            set_problem(SaveProblem::None, "");
            return true;
        }
        db.reset();
        if (f.verdict == Verdict::Unavailable || attempt > 0) break;
        std::filesystem::path aside;
        if (!move_aside(path, aside)) {
            f.verdict = Verdict::Unavailable;
            break;
        }
        log_error("the preferences store " + path.string() + " is not valid (" + f.reason + "); kept it as " +
                  aside.string() + " and started a fresh store");
    }
    if (f.problem == SaveProblem::None) f.problem = SaveProblem::CannotWrite;

    // It cannot be written: read what it holds, so the saved progress is still played from.
    if (f.verdict == Verdict::Unavailable) {
        std::unique_ptr<Db> db;
        Values loaded;
        if (open_for_reading(path, db, loaded).verdict == Verdict::Ok) {
            keep_pending(loaded);
            values_ = std::move(loaded);
            db_ = std::move(db);
            read_only_ = true;
            set_problem(f.problem, f.reason);
            if (!retry)
                log_error("the preferences store " + path.string() + " can be read but not written (" + f.reason +
                          "): progress will not be saved");
            return true;
        }
    }
    if (!retry) log_error("cannot open the preferences store " + path.string() + ": " + f.reason);
    set_problem(f.problem, f.reason);
    return false;
}

bool PreferencesStore::close() {
    // One more try for pending writes, also when the file could not be opened or written so far.
    const bool saved = !wants_file_ || commit();
    wants_file_ = false;
    read_only_ = false;
    db_.reset();
    return saved;
}

bool PreferencesStore::reload(std::string_view key) {
    if (!db_ || dirty_.contains(key) || removed_.contains(key)) return false;
    Statement s(db_->handle, "SELECT value FROM kv WHERE key = ?1");
    if (!s.ok()) return false;
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int r = s.step();
    if (r != SQLITE_ROW && r != SQLITE_DONE) return false;
    std::optional<Value> value;
    if (r == SQLITE_ROW) value = column_value(s.get(), 0);
    const auto it = values_.find(key);
    if (!value) {
        if (it != values_.end()) values_.erase(it);
    } else if (it != values_.end()) {
        it->second = std::move(*value);
    } else {
        values_.emplace(std::string(key), std::move(*value));
    }
    return true;
}

template <class T>
T PreferencesStore::get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return T{};
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return T{};
}

std::int32_t PreferencesStore::get_int(std::string_view key) const {
    const auto it = values_.find(key);
    if (it != values_.end())
        if (const float* f = std::get_if<float>(&it->second); f && std::abs(*f) <= 16777216.0f && std::trunc(*f) == *f)
            return static_cast<std::int32_t>(*f);
    return get<std::int32_t>(key);
}
float PreferencesStore::get_float(std::string_view key) const { return get<float>(key); }
std::string PreferencesStore::get_string(std::string_view key) const { return get<std::string>(key); }
bool PreferencesStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> PreferencesStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

void PreferencesStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    dirty_.insert(it->first);
    if (const auto gone = removed_.find(key); gone != removed_.end()) removed_.erase(gone);
}

void PreferencesStore::remove(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    if (const auto written = dirty_.find(key); written != dirty_.end()) dirty_.erase(written);
    removed_.insert(it->first);
    values_.erase(it);
}

void PreferencesStore::keep_pending(std::map<std::string, Value, std::less<>>& loaded) const {
    for (const std::string& key : dirty_) loaded.insert_or_assign(key, values_.at(key));
    for (const std::string& key : removed_)
        if (const auto it = loaded.find(key); it != loaded.end()) loaded.erase(it);
}

void PreferencesStore::set_int(std::string_view key, std::int32_t value) { set(key, value); }
void PreferencesStore::set_float(std::string_view key, float value) { set(key, value); }
void PreferencesStore::set_string(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool PreferencesStore::commit() {
    if (pending_count() == 0) return true;
    if (!wants_file_) {
        dirty_.clear();  // memory only: nothing further to write
        removed_.clear();
        return true;
    }
    auto pending = [&] { return "; " + std::to_string(pending_count()) + " writes stay pending"; };
    if (!db_ || read_only_) {
        // The file could not be opened or written before: it may have room or permission now. The
        // same reason as before is not logged again.
        const std::string before = error_;
        if (!load(path_, true) || read_only_) {
            if (error_ != before)
                log_error("preferences flush to " + path_.string() + " failed (" + error_ + ")" + pending());
            return false;
        }
    }
    sqlite3* db = db_->handle;
    auto fail = [&](std::string_view what, int rc) {
        set_problem(problem_of(db, rc), sqlite3_errmsg(db));
        log_error("preferences flush to " + path_.string() + " failed (" + std::string(what) + "): " + error_ +
                  pending());
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail("begin", rc);
    {
        Statement s(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
        if (!s.ok()) return fail("prepare", s.rc());
        for (const std::string& key : dirty_) {
            sqlite3_stmt* st = s.get();
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            const Value& v = values_.at(key);
            if (const auto* i = std::get_if<std::int32_t>(&v))
                sqlite3_bind_int(st, 2, *i);
            else if (const auto* f = std::get_if<float>(&v))
                sqlite3_bind_double(st, 2, static_cast<double>(*f));
            else {
                const std::string& text = std::get<std::string>(v);
                sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            if (s.step() != SQLITE_DONE) return fail("write", s.rc());
        }
    }
    if (!removed_.empty()) {
        Statement s(db, "DELETE FROM kv WHERE key = ?1");
        if (!s.ok()) return fail("prepare", s.rc());
        for (const std::string& key : removed_) {
            sqlite3_reset(s.get());
            sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (s.step() != SQLITE_DONE) return fail("remove", s.rc());
        }
    }
    if (const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail("commit", rc);
    dirty_.clear();
    removed_.clear();
    set_problem(SaveProblem::None, "");
    return true;
}

bool PreferencesStore::flush() {
    const bool ok = commit();
    ++flush_count_;
    const auto listeners = listeners_;  // a listener may add or remove listeners
    for (const auto& [id, fn] : listeners) fn();
    return ok;
}

int PreferencesStore::add_flush_listener(FlushListener listener) {
    listeners_.emplace_back(next_listener_id_, std::move(listener));
    return next_listener_id_++;
}

void PreferencesStore::remove_flush_listener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void PreferencesStore::limit_pages_for_test(int pages) {
    if (!db_) return;
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    sqlite3_exec(db_->handle, sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace engine
