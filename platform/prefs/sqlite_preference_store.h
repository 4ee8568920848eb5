// The SQLite file behind the saved preferences: one table mapping a text key
// to a value whose SQLite storage class (INTEGER or TEXT) is the type last
// written. Every set is a single statement in autocommit mode, so it is its own
// transaction; WAL with synchronous=FULL makes each commit durable on return.
// Reads come from an in-memory copy loaded at open. Deciding what to do with a
// file that fails to open belongs to openSqlitePreferenceStore, not to this.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/preference_store.h"

namespace sl {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

enum class StoreFault {
    // The file's content is unusable (not a database, damaged, foreign schema)
    // or the file cannot be opened at all: keeping it aside is the remedy.
    Damaged,
    // The file may be fine but cannot be used right now (locked by another
    // process, disk full, out of memory): it is left in place for the next run.
    Unavailable,
};

class SqlitePreferenceStore;

struct SqliteOpenResult {
    std::unique_ptr<SqlitePreferenceStore> store;  // null when the open failed
    StoreFault fault = StoreFault::Damaged;
    std::string reason;
    // Keys whose stored value has a type the store does not keep (a REAL
    // where an int belongs); they read as absent.
    std::vector<std::string> unreadableKeys;
};

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the file and checks it. Writes nothing to a file that
    // fails a check, so a damaged file can be kept exactly as it was found.
    static SqliteOpenResult open(const std::filesystem::path& file);

    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;

    // Writes a consistent copy of the whole store to a new file (which must
    // not exist yet), for inspection.
    bool copyTo(const std::filesystem::path& target, std::string& problem);

private:
    SqlitePreferenceStore(std::filesystem::path file, SqliteDatabase db, SqliteStatement upsert,
                          MemoryPreferenceStore values);

    int bindKey(std::string_view key);
    // Runs the bound upsert (unless binding already failed) and logs a failure.
    void commitWrite(std::string_view key, int bindResult);

    std::filesystem::path file_;
    SqliteDatabase db_;  // declared before the statement, which must be finalized first
    SqliteStatement upsert_;
    MemoryPreferenceStore values_;
};

}  // namespace sl
