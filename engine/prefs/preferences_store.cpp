#include "engine/prefs/preferences_store.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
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
};

Failure failure_from(sqlite3* db, int rc, std::string_view what) {
    const int primary = rc & 0xff;
    const Verdict v = (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT)
                          ? Verdict::Foreign
                          : Verdict::Unavailable;
    return {v, std::string(what) + ": " + sqlite3_errmsg(db)};
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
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
    sqlite3* db_;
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

Failure create_schema(sqlite3* db) {
    static const std::string sql = "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE;"
                                   " CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                                   " PRAGMA application_id=" +
                                   std::to_string(application_id) +
                                   "; PRAGMA user_version=" + std::to_string(schema_version) + "; COMMIT;";
    Failure f = exec(db, sql.c_str());
    if (f.verdict != Verdict::Ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return f;
}

Failure check_schema(sqlite3* db) {
    long long app = 0, version = 0, objects = 0;
    if (Failure f = query_int(db, "PRAGMA application_id", app); f.verdict != Verdict::Ok) return f;
    if (Failure f = query_int(db, "PRAGMA user_version", version); f.verdict != Verdict::Ok) return f;
    if (Failure f = query_int(db, "SELECT count(*) FROM sqlite_schema", objects); f.verdict != Verdict::Ok) return f;
    if (app == 0 && version == 0 && objects == 0) return create_schema(db);
    if (app != application_id) return foreign("application_id is " + std::to_string(app));
    if (version != schema_version) return foreign("user_version is " + std::to_string(version));

    {
        Statement s(db, "PRAGMA quick_check");
        if (!s.ok()) return failure_from(db, s.rc(), "quick_check");
        if (s.step() != SQLITE_ROW) return failure_from(db, s.rc(), "quick_check");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        if (!text || std::string_view(text) != "ok") return foreign(std::string("quick_check: ") + (text ? text : "?"));
    }
    {
        Statement s(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid");
        if (!s.ok()) return failure_from(db, s.rc(), "table_info");
        std::string columns;
        while (s.step() == SQLITE_ROW) {
            columns += reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
            columns += sqlite3_column_int(s.get(), 1) ? "*," : ",";
        }
        if (s.rc() != SQLITE_OK) return failure_from(db, s.rc(), "table_info");
        if (columns != "key*,value,") return foreign("table kv has columns '" + columns + "'");
    }
    return exec(db, "PRAGMA journal_mode=WAL");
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

PreferencesStore::PreferencesStore() = default;
PreferencesStore::PreferencesStore(World&) {}
PreferencesStore::PreferencesStore(const std::filesystem::path& path) { open(path); }

PreferencesStore::~PreferencesStore() { close(); }

bool PreferencesStore::open(const std::filesystem::path& path) {
    close();
    path_ = path;
    if (load(path)) return true;
    log_error("preferences are kept in memory only: " + path.string() + " could not be opened");
    return false;
}

bool PreferencesStore::load(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = std::make_unique<Db>();
        int rc = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Failure f;
        if (rc != SQLITE_OK) {
            f = failure_from(db->handle, rc, "open");
        } else {
            sqlite3_busy_timeout(db->handle, busy_timeout_ms);
            f = check_schema(db->handle);
        }
        std::map<std::string, Value, std::less<>> loaded;
        if (f.verdict == Verdict::Ok) f = exec(db->handle, "PRAGMA synchronous=FULL");
        if (f.verdict == Verdict::Ok) {
            Statement s(db->handle, "SELECT key, value FROM kv");
            if (!s.ok()) f = failure_from(db->handle, s.rc(), "read kv");
            while (f.verdict == Verdict::Ok && s.step() == SQLITE_ROW) {
                sqlite3_stmt* st = s.get();
                if (sqlite3_column_type(st, 0) != SQLITE_TEXT) continue;
                std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
                switch (sqlite3_column_type(st, 1)) {
                    case SQLITE_INTEGER: {
                        const sqlite3_int64 v = sqlite3_column_int64(st, 1);
                        if (v >= std::numeric_limits<std::int32_t>::min() &&
                            v <= std::numeric_limits<std::int32_t>::max())
                            loaded.emplace(std::move(key), static_cast<std::int32_t>(v));
                        break;
                    }
                    case SQLITE_FLOAT:
                        loaded.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 1)));
                        break;
                    case SQLITE_TEXT:
                        loaded.emplace(std::move(key),
                                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                   static_cast<std::size_t>(sqlite3_column_bytes(st, 1))));
                        break;
                    default:
                        break;
                }
            }
            if (f.verdict == Verdict::Ok && s.rc() != SQLITE_OK) f = failure_from(db->handle, s.rc(), "read kv");
        }

        if (f.verdict == Verdict::Ok) {
            // Writes made before opening stay pending on top of what the file holds.
            for (const std::string& key : dirty_) loaded.insert_or_assign(key, values_.at(key));
            values_ = std::move(loaded);
            db_ = std::move(db);
            return true;
        }
        db.reset();
        if (f.verdict == Verdict::Unavailable || attempt > 0) {
            log_error("cannot open the preferences store " + path.string() + ": " + f.reason);
            return false;
        }
        std::filesystem::path aside;
        if (!move_aside(path, aside)) return false;
        log_error("the preferences store " + path.string() + " is not valid (" + f.reason + "); kept it as " +
                  aside.string() + " and started a fresh store");
    }
    return false;
}

void PreferencesStore::close() {
    if (!db_) return;
    commit();
    db_.reset();
}

template <class T>
T PreferencesStore::get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return T{};
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return T{};
}

std::int32_t PreferencesStore::get_int(std::string_view key) const { return get<std::int32_t>(key); }
float PreferencesStore::get_float(std::string_view key) const { return get<float>(key); }
std::string PreferencesStore::get_string(std::string_view key) const { return get<std::string>(key); }
bool PreferencesStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferencesStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    dirty_.insert(it->first);
}

void PreferencesStore::set_int(std::string_view key, std::int32_t value) { set(key, value); }
void PreferencesStore::set_float(std::string_view key, float value) { set(key, value); }
void PreferencesStore::set_string(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool PreferencesStore::commit() {
    if (dirty_.empty()) return true;
    if (!db_) {
        dirty_.clear();  // memory only: nothing further to write
        return true;
    }
    sqlite3* db = db_->handle;
    auto fail = [&](std::string_view what) {
        log_error("preferences flush to " + path_.string() + " failed (" + std::string(what) +
                  "): " + sqlite3_errmsg(db) + "; " + std::to_string(dirty_.size()) + " writes stay pending");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    {
        Statement s(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
        if (!s.ok()) return fail("prepare");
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
            if (s.step() != SQLITE_DONE) return fail("write");
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
    dirty_.clear();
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

}  // namespace engine
