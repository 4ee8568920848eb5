#include "platform/prefs/sqlite_preference_store.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace sl {
namespace {

constexpr int kSchemaVersion = 1;

// Long enough to ride out another process's short write, short enough not to
// freeze the game when a second instance holds the file.
constexpr int kBusyTimeoutMs = 200;

// "value" has no declared type, so SQLite keeps each value's storage class as
// written: an INTEGER stays an integer and TEXT stays text, which is how a key
// remembers the type it holds. The user_version set here is kSchemaVersion.
constexpr const char* kCreateSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kLoadSql = "SELECT key, value FROM prefs";

StoreFault faultFor(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return StoreFault::Unavailable;
        default:
            return StoreFault::Damaged;
    }
}

SqliteOpenResult failure(StoreFault fault, std::string reason) {
    return {nullptr, fault, std::move(reason), {}};
}

SqliteOpenResult failure(sqlite3* db, int code, std::string_view context) {
    std::string reason(context);
    if (!reason.empty())
        reason += ": ";
    reason += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return failure(faultFor(code), std::move(reason));
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

SqliteStatement prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return SqliteStatement(statement);
}

// Runs a fixed query and keeps the first column of its first row.
std::optional<SqliteOpenResult> queryFirst(sqlite3* db, const char* sql, std::string& text,
                                           std::string_view context) {
    int code = SQLITE_OK;
    SqliteStatement statement = prepare(db, sql, code);
    if (code != SQLITE_OK)
        return failure(db, code, context);
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) {
        text = columnText(statement.get(), 0);
        return std::nullopt;
    }
    if (code == SQLITE_DONE)
        return failure(StoreFault::Damaged, std::string(context) + ": no answer");
    return failure(db, code, context);
}

std::optional<SqliteOpenResult> execute(sqlite3* db, const char* sql, std::string_view context) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return failure(db, code, context);
    return std::nullopt;
}

std::optional<SqliteOpenResult> checkIntegrity(sqlite3* db) {
    std::string verdict;
    if (auto failed = queryFirst(db, "PRAGMA quick_check", verdict, "quick check"))
        return failed;
    if (verdict == "ok")
        return std::nullopt;
    // The verdict lists one problem per line under a "*** in database main ***" heading.
    constexpr std::string_view kHeading = "*** in database main ***\n";
    if (verdict.starts_with(kHeading))
        verdict.erase(0, kHeading.size());
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return failure(StoreFault::Damaged, "failed its quick check: " + verdict);
}

enum class SchemaState { Fresh, Current };

std::optional<SqliteOpenResult> readSchemaState(sqlite3* db, SchemaState& state) {
    std::string version;
    std::string objects;
    if (auto failed = queryFirst(db, "PRAGMA user_version", version, "reading schema version")) {
        return failed;
    }
    if (auto failed =
            queryFirst(db, "SELECT count(*) FROM sqlite_schema", objects, "reading schema")) {
        return failed;
    }
    if (version == "0" && objects == "0") {
        state = SchemaState::Fresh;
    } else if (version == std::to_string(kSchemaVersion)) {
        state = SchemaState::Current;
    } else {
        return failure(StoreFault::Damaged, "unexpected schema version " + version);
    }
    return std::nullopt;
}

// Rows whose value is neither a 32-bit integer nor text (a REAL or BLOB
// written by something else) are left out and named in `unreadable`: one
// odd row must not cost the player every other saved value.
std::optional<SqliteOpenResult> loadValues(sqlite3* db, MemoryPreferenceStore& values,
                                           std::vector<std::string>& unreadable) {
    int code = SQLITE_OK;
    SqliteStatement load = prepare(db, kLoadSql, code);
    if (code != SQLITE_OK)
        return failure(db, code, "unexpected schema");
    while ((code = sqlite3_step(load.get())) == SQLITE_ROW) {
        const std::string key = columnText(load.get(), 0);
        const int type = sqlite3_column_type(load.get(), 1);
        const sqlite3_int64 number = sqlite3_column_int64(load.get(), 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            values.setInt(key, static_cast<int32_t>(number));
        } else if (type == SQLITE_TEXT) {
            values.setString(key, columnText(load.get(), 1));
        } else {
            unreadable.push_back(key);
        }
    }
    if (code != SQLITE_DONE)
        return failure(db, code, "reading values");
    return std::nullopt;
}

// Anything but WAL still commits durably with synchronous=FULL, so a file
// system without WAL support only costs speed.
void useWriteAheadLog(sqlite3* db, const std::filesystem::path& file) {
    std::string mode;
    if (queryFirst(db, "PRAGMA journal_mode = WAL", mode, "") || mode != "wal") {
        log::warning("Preferences file " + file.string() +
                     " cannot use a write-ahead log; saving with a rollback journal");
    }
}

}  // namespace

SqliteOpenResult SqlitePreferenceStore::open(const std::filesystem::path& file) {
    sqlite3* rawDb = nullptr;
    const int openCode =
        sqlite3_open_v2(file.c_str(), &rawDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDatabase db(rawDb);  // handed back even when opening fails, so it needs closing
    if (openCode != SQLITE_OK)
        return failure(db.get(), openCode, "cannot open");

    // Closing must not checkpoint a file that is about to be kept aside.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    if (auto failed = checkIntegrity(db.get()))
        return std::move(*failed);
    SchemaState state = SchemaState::Fresh;
    if (auto failed = readSchemaState(db.get(), state))
        return std::move(*failed);
    if (state == SchemaState::Fresh) {
        if (auto failed = execute(db.get(), kCreateSchemaSql, "creating schema")) {
            return std::move(*failed);
        }
    }
    int code = SQLITE_OK;
    SqliteStatement upsert = prepare(db.get(), kUpsertSql, code);
    if (code != SQLITE_OK)
        return failure(db.get(), code, "unexpected schema");
    MemoryPreferenceStore values;
    std::vector<std::string> unreadable;
    if (auto failed = loadValues(db.get(), values, unreadable))
        return std::move(*failed);

    // The file passed every check: from here on it is ours to write.
    if (auto failed = execute(db.get(), "PRAGMA synchronous = FULL", "setting synchronous")) {
        return std::move(*failed);
    }
    useWriteAheadLog(db.get(), file);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(file, std::move(db), std::move(upsert), std::move(values)));
    return {std::move(store), StoreFault::Damaged, {}, std::move(unreadable)};
}

bool SqlitePreferenceStore::copyTo(const std::filesystem::path& target, std::string& problem) {
    sqlite3* rawCopy = nullptr;
    int code = sqlite3_open_v2(target.c_str(), &rawCopy,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                               nullptr);
    SqliteDatabase copy(rawCopy);
    if (code == SQLITE_OK) {
        // The backup reads through this connection, so the copy holds what
        // the write-ahead log holds too.
        sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db_.get(), "main");
        if (!backup) {
            code = sqlite3_errcode(copy.get());
        } else {
            sqlite3_backup_step(backup, -1);
            code = sqlite3_backup_finish(backup);
        }
    }
    if (code != SQLITE_OK) {
        problem = copy ? sqlite3_errmsg(copy.get()) : sqlite3_errstr(code);
        return false;
    }
    return true;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, SqliteDatabase db,
                                             SqliteStatement upsert, MemoryPreferenceStore values)
    : file_(std::move(file)),
      db_(std::move(db)),
      upsert_(std::move(upsert)),
      values_(std::move(values)) {}

int32_t SqlitePreferenceStore::getInt(std::string_view key) const {
    return values_.getInt(key);
}

std::string SqlitePreferenceStore::getString(std::string_view key) const {
    return values_.getString(key);
}

void SqlitePreferenceStore::setInt(std::string_view key, int32_t value) {
    int code = bindKey(key);
    if (code == SQLITE_OK)
        code = sqlite3_bind_int(upsert_.get(), 2, value);
    commitWrite(key, code);
    values_.setInt(key, value);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    int code = bindKey(key);
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    const char* text = value.empty() ? "" : value.data();
    if (code == SQLITE_OK) {
        code =
            sqlite3_bind_text64(upsert_.get(), 2, text, value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    commitWrite(key, code);
    values_.setString(key, value);
}

int SqlitePreferenceStore::bindKey(std::string_view key) {
    const char* text = key.empty() ? "" : key.data();
    return sqlite3_bind_text64(upsert_.get(), 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqlitePreferenceStore::commitWrite(std::string_view key, int bindResult) {
    int code = bindResult;
    if (code == SQLITE_OK)
        code = sqlite3_step(upsert_.get());
    std::string reason;
    if (code != SQLITE_DONE)
        reason = sqlite3_errmsg(db_.get());
    sqlite3_reset(upsert_.get());
    // The bound texts point into the caller's strings, which do not outlive this call.
    sqlite3_clear_bindings(upsert_.get());
    if (code != SQLITE_DONE) {
        log::error("Preferences file " + file_.string() + " could not save '" + std::string(key) +
                   "' (" + reason + "); the value is kept for this run only");
    }
}

}  // namespace sl
