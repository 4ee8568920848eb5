// Tests of the preference stores: the shared read/write rules (run on the
// memory store, on an open SQLite store and on one closed and reopened), that
// a killed process loses no completed write, and that damaged files, unusable
// folders and refused writes leave the game running on defaults.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "sl-prefs-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer. On
        // failure path_ stays empty, which the fixture's SetUp checks.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(path_, error)) {
            // A test may leave a folder without write permission, and its contents could not be
            // removed then. The error codes keep the destructor from throwing.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(path_, error);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Returns an empty string for a file that is missing, so callers can read a companion file without
// checking for it first.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Deterministic bytes that are not a database.
std::string garbage(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps around by definition, so a seed gives the same bytes on every
        // run. The top byte is taken because the low bits of such a generator repeat quickly.
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

std::vector<std::string> loggedErrors() {
    std::vector<std::string> texts;
    for (const LogEntry& entry : log::entries()) {
        if (entry.level == LogLevel::Error)
            texts.push_back(entry.text);
    }
    return texts;
}

// A direct connection to a file, for building and locking files the way
// another program would.
class RawDatabase {
public:
    // sqlite3_open creates the file when it is missing, which the damage cases use to build
    // databases from nothing.
    explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs one or more statements separated by semicolons. A failure marks the test as failed but
    // does not stop it.
    void run(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : sqlite3_errmsg(db_));
        }
        // SQLite allocated the message, so SQLite must free it; null is accepted.
        sqlite3_free(message);
    }

    // The first column of the first row of a counting query.
    int count(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        // Stays -1 when the query fails, a value no count can have, so the caller's comparison
        // fails too.
        int result = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = sqlite3_column_int(statement, 0);
        }
        // Finalizing a null statement does nothing, so this also holds when the prepare failed.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

class PreferenceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        // The log is shared by all tests in the process, so each starts by emptying it; the checks
        // on the number of errors depend on that.
        log::clear();
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty path.
        ASSERT_FALSE(folder_.path().empty()) << "could not create a temporary folder";
    }

    const fs::path& dataDir() const { return folder_.path(); }
    fs::path prefsFile() const { return dataDir() / "prefs.sqlite"; }
    // The name a damaged file is expected to be moved to; the numbers start at 1.
    fs::path keptFile(int number) const {
        return dataDir() / ("prefs.sqlite.corrupt-" + std::to_string(number));
    }
    // Each call opens another store on the same folder, so a caller that wants to test reading
    // from the file must close the earlier one first.
    std::unique_ptr<PreferenceStore> open() const { return openSqlitePreferenceStore(dataDir()); }

private:
    TempFolder folder_;
};

// ---------------------------------------------------------------------------
// Read/write rules shared by every store.

enum class StoreKind { Memory, Sqlite, SqliteReopened };

class PreferenceRulesTest : public PreferenceFileTest,
                            public ::testing::WithParamInterface<StoreKind> {
protected:
    void SetUp() override {
        PreferenceFileTest::SetUp();
        store_ = GetParam() == StoreKind::Memory ? makeMemoryPreferenceStore() : open();
    }
    // Runs after each rule test: none of the three kinds may log an error in normal use.
    void TearDown() override { EXPECT_EQ(loggedErrors(), std::vector<std::string>{}); }

    // Between writing and reading, so the reopened kind reads from the file.
    void reopenIfPersistent() {
        if (GetParam() != StoreKind::SqliteReopened)
            return;
        // The old store is closed before the new one opens; assigning directly would have both
        // open on the file for a moment.
        store_.reset();
        store_ = open();
    }

    // Belongs to the derived class and is therefore destroyed before the folder in the base class,
    // so the store is closed before its files are removed.
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceRulesTest, UnwrittenKeysReadDefaults) {
    store_->setInt("coins", 5);
    store_->setString("name", "Pip");
    reopenIfPersistent();
    // The keys come close to the written ones: an extension of "coins", another case, and the
    // empty key. None may match, and both getters must give their defaults.
    for (const char* key : {"", "volume", "coins.best", "Coins", "ключ"}) {
        EXPECT_EQ(store_->getInt(key), 0) << key;
        EXPECT_EQ(store_->getString(key), "") << key;
    }
}

TEST_P(PreferenceRulesTest, ValuesReadBackAsWritten) {
    using Value = std::variant<int32_t, std::string>;
    // Quotes, semicolons and SQL parameter marks must pass through as plain data in keys and
    // values alike. The empty key counts as a key like the others, and the two limits cover the
    // whole range of an int.
    const struct {
        std::string key;
        Value value;
    } written[] = {
        {"coins", 42},
        {"level.best", -7},
        {"zero", 0},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"name", std::string("Pip")},
        {"empty.value", std::string()},
        {"", std::string("value of the empty key")},
        {"quote'key\"", std::string("it's \"quoted\"")},
        {"semi;colon", std::string("x'); DROP TABLE prefs; --")},
        {"?1 ?2 :name @x $y", std::string("%s %d ?")},
        {"ключ 🟢", std::string("スライム\n\ttab")},
        {"long", std::string(100000, 'z')},
    };
    for (const auto& [key, value] : written) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            store_->setInt(key, *number);
        } else {
            store_->setString(key, std::get<std::string>(value));
        }
    }
    reopenIfPersistent();
    for (const auto& [key, value] : written) {
        const int32_t* number = std::get_if<int32_t>(&value);
        // A value is visible only through the getter of its own type. Reading text as a number
        // gives 0 and reading a number as text gives the empty string, with no conversion.
        EXPECT_EQ(store_->getInt(key), number ? *number : 0) << key;
        EXPECT_EQ(store_->getString(key), number ? "" : std::get<std::string>(value)) << key;
    }
}

// A key holds one value in total, not one per type. After 5 and then "five", getInt must give 0
// again and getString "five".
TEST_P(PreferenceRulesTest, LaterWriteReplacesValueAndType) {
    using Write = std::variant<int32_t, std::string_view>;
    const struct {
        const char* key;
        Write first;
        Write second;
    } cases[] = {
        {"int.then.string", 5, std::string_view("five")},
        {"string.then.int", std::string_view("five"), 5},
        {"string.then.zero", std::string_view("five"), 0},
        // A default-constructed view has a null data pointer.
        {"int.then.empty.view", 5, std::string_view()},
        {"int.then.int", 1, 2},
        {"string.then.string", std::string_view("a"), std::string_view("b")},
    };
    const auto apply = [this](const char* key, const Write& write) {
        if (const int32_t* number = std::get_if<int32_t>(&write)) {
            store_->setInt(key, *number);
        } else {
            store_->setString(key, std::get<std::string_view>(write));
        }
    };
    // Both writes reach the same store before any reopening, so the second has to replace a value
    // that is already there.
    for (const auto& c : cases) {
        apply(c.key, c.first);
        apply(c.key, c.second);
    }
    reopenIfPersistent();
    for (const auto& c : cases) {
        const int32_t* number = std::get_if<int32_t>(&c.second);
        EXPECT_EQ(store_->getInt(c.key), number ? *number : 0) << c.key;
        EXPECT_EQ(store_->getString(c.key),
                  number ? std::string_view() : std::get<std::string_view>(c.second))
            << c.key;
    }
}

INSTANTIATE_TEST_SUITE_P(AllStores, PreferenceRulesTest,
                         ::testing::Values(StoreKind::Memory, StoreKind::Sqlite,
                                           StoreKind::SqliteReopened),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                             // The returned text becomes part of the test's name, so it may hold
                             // letters, digits and underscores only and must differ for each kind.
                             switch (info.param) {
                                 case StoreKind::Memory:
                                     return "Memory";
                                 case StoreKind::Sqlite:
                                     return "Sqlite";
                                 case StoreKind::SqliteReopened:
                                     return "SqliteReopened";
                             }
                             // Reached only by a value outside the enumeration.
                             return "Unknown";
                         });

// ---------------------------------------------------------------------------
// The SQLite file.

TEST_F(PreferenceFileTest, CreatesMissingDataFolder) {
    const fs::path nested = dataDir() / "save" / "slot";
    // The temporary store is destroyed at the end of the statement, so the next open reads what
    // was written to the file. Two folder levels are missing at this point.
    openSqlitePreferenceStore(nested)->setInt("coins", 3);
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite"));
    EXPECT_EQ(openSqlitePreferenceStore(nested)->getInt("coins"), 3);
    EXPECT_EQ(loggedErrors(), std::vector<std::string>{});
}

// Write number i of the killed process: alternating types, distinct keys.
std::string stepKey(int i) {
    return "step." + std::to_string(i);
}
void writeStep(PreferenceStore& store, int i) {
    if (i % 2 == 0) {
        // Stores i + 1 so that step 0 is written as 1; a stored 0 could not be told from a key
        // that was never written.
        store.setInt(stepKey(i), i + 1);
    } else {
        store.setString(stepKey(i), "step " + std::to_string(i));
    }
}

TEST_F(PreferenceFileTest, KilledProcessLosesNoCompletedWrite) {
    constexpr int kWritesBeforeKill = 100;
    // The child sends one byte through this pipe for each write that has returned, so the parent's
    // byte count is the number of completed writes.
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Writes until killed, reporting one byte after each completed write.
        close(reports[0]);
        std::unique_ptr<PreferenceStore> store = open();
        for (int i = 0;; ++i) {
            writeStep(*store, i);
            const char done = 1;
            // _exit runs no destructors, so the child does not delete the folder that the parent
            // still needs.
            if (write(reports[1], &done, 1) != 1)
                _exit(1);
        }
    }
    // While the parent held this end open, reading would never report the end of the pipe after
    // the child's death.
    close(reports[1]);
    int completed = 0;
    char buffer[256];
    while (completed < kWritesBeforeKill) {
        // One read can deliver many bytes, so the count may go past 100 before the loop ends.
        const ssize_t count = read(reports[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        completed += static_cast<int>(count);
    }
    // SIGKILL cannot be caught, so the child gets no chance to close its store or finish a write.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Collects reports sent between the last read and the kill; they stay in the pipe after the
    // writer is gone. Without them the count would be too low, and the check on the write after
    // the last one would be wrong.
    for (ssize_t count; (count = read(reports[0], buffer, sizeof buffer)) > 0;) {
        completed += static_cast<int>(count);
    }
    close(reports[0]);
    // Had the child ended by itself, for instance after a failed report, the test would say
    // nothing about being killed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended before it was killed";
    ASSERT_GE(completed, kWritesBeforeKill);

    std::unique_ptr<PreferenceStore> store = open();
    for (int i = 0; i < completed; ++i) {
        // Even steps hold a number and odd ones a text, and each is also read through the other
        // getter, which must give its default.
        EXPECT_EQ(store->getInt(stepKey(i)), i % 2 == 0 ? i + 1 : 0) << i;
        EXPECT_EQ(store->getString(stepKey(i)), i % 2 == 0 ? "" : "step " + std::to_string(i)) << i;
    }
    // Write number `completed` may have finished unreported; the next one
    // cannot have started.
    EXPECT_EQ(store->getString(stepKey(completed + 1)), "");
    EXPECT_EQ(loggedErrors(), std::vector<std::string>{});
}

TEST_F(PreferenceFileTest, RefusedWriteIsLoggedAndKeptForThisRun) {
    std::unique_ptr<PreferenceStore> store = open();
    store->setInt("coins", 1);
    {
        // Another process holding the write lock makes the next save fail.
        RawDatabase other(prefsFile());
        // Takes SQLite's write lock at once, without waiting for a first write.
        other.run("BEGIN IMMEDIATE");
        store->setInt("coins", 2);
        // The new value is served from memory although the file still holds 1.
        EXPECT_EQ(store->getInt("coins"), 2);
        other.run("ROLLBACK");
    }
    const std::vector<std::string> errors = loggedErrors();
    // One refused write gives one error, which names both the file and the key.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(prefsFile().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'coins'"), std::string::npos) << errors[0];

    store->setString("name", "Pip");  // saving works again once the lock is gone
    EXPECT_EQ(loggedErrors().size(), 1u);
    store.reset();
    store = open();
    // The refused 2 lived only as long as that store. The later save of "name" did not write it
    // after all, so the file still has 1.
    EXPECT_EQ(store->getInt("coins"), 1);
    EXPECT_EQ(store->getString("name"), "Pip");
}

TEST_F(PreferenceFileTest, FileLockedByAnotherProcessIsLeftInPlace) {
    open()->setInt("coins", 7);
    {
        RawDatabase other(prefsFile());
        // In SQLite's write-ahead mode BEGIN EXCLUSIVE alone still lets others read. The exclusive
        // locking mode set before it shuts out readers as well.
        other.run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        std::unique_ptr<PreferenceStore> store = open();
        // The 7 in the file cannot be read now, so the store starts from defaults.
        EXPECT_EQ(store->getInt("coins"), 0);
        store->setInt("coins", 8);  // kept in memory
        EXPECT_EQ(store->getInt("coins"), 8);
        other.run("COMMIT");
    }
    const std::vector<std::string> errors = loggedErrors();
    // The failed open is reported once; the write of 8 that follows adds no error of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(prefsFile().string()), std::string::npos) << errors[0];
    // A lock is not damage, so the file must not be moved aside.
    EXPECT_FALSE(fs::exists(keptFile(1)));
    // The 8 never reached the file, and the 7 is readable again once the lock is gone.
    EXPECT_EQ(open()->getInt("coins"), 7);
}

// ---------------------------------------------------------------------------
// Damaged files are kept aside byte for byte and replaced by a fresh store.

struct Damage {
    // Also becomes the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    // Puts the damaged file in place. The folder is passed too, for cases that first write a sound
    // store there and then spoil it.
    std::function<void(const fs::path& dataDir, const fs::path& file)> apply;
    const char* reason;  // expected in the logged error
};

void writeStoreWithCoins(const fs::path& dataDir) {
    std::unique_ptr<PreferenceStore> store = openSqlitePreferenceStore(dataDir);
    store->setInt("coins", 5);
    // The filler rows make the file several pages long, so that a page in the middle can be
    // overwritten. The store closes on return, before the caller touches the file.
    for (int i = 0; i < 400; ++i) {
        store->setString("filler." + std::to_string(i), std::string(40, 'f'));
    }
}

// The cases fail at different checks: not a database at all, the wrong schema version, the right
// version with other columns, and a damaged page in an otherwise sound file. The expected reason
// shows which check caught it.
const Damage kDamages[] = {
    {"GarbageWithGarbageLog",
     [](const fs::path&, const fs::path& file) {
         writeBytes(file, garbage(8192, 1));
         writeBytes(file.string() + "-wal", garbage(1000, 2));
         writeBytes(file.string() + "-shm", garbage(32768, 4));
     },
     "not a database"},
    {"ShortText", [](const fs::path&, const fs::path& file) { writeBytes(file, "coins=5\n"); },
     "not a database"},
    {"OtherProgramsTables",
     [](const fs::path&, const fs::path& file) {
         // A new database has user_version 0, which is the version the error is expected to name.
         RawDatabase(file).run(
             "CREATE TABLE settings(name TEXT, number INTEGER);"
             "INSERT INTO settings VALUES('coins', 5);");
     },
     "schema version 0"},
    {"FutureSchemaVersion",
     [](const fs::path& dataDir, const fs::path& file) {
         writeStoreWithCoins(dataDir);
         RawDatabase(file).run("PRAGMA user_version = 2");
     },
     "schema version 2"},
    {"PrefsTableWithOtherColumns",
     [](const fs::path&, const fs::path& file) {
         // Version 1 is set on purpose: it gets the file past the version check, so the columns
         // have to be what gives it away.
         RawDatabase(file).run(
             "CREATE TABLE prefs(name TEXT, amount INTEGER);"
             "INSERT INTO prefs VALUES('coins', 5);"
             "PRAGMA user_version = 1;");
     },
     "unexpected schema"},
    {"OverwrittenPage",
     [](const fs::path& dataDir, const fs::path& file) {
         writeStoreWithCoins(dataDir);
         std::string bytes = readBytes(file);
         // SQLite keeps its page size in bytes 16 and 17 of the file, high byte first: 0x10 and
         // 0x00 make 4096.
         const size_t pageSize =
             (static_cast<uint8_t>(bytes[16]) << 8) | static_cast<uint8_t>(bytes[17]);
         ASSERT_GE(bytes.size(), 3 * pageSize);
         // Replaces the third page, bytes 8192 to 12287 for a page size of 4096. The first page,
         // with the header and schema, stays whole, so the damage shows only when the content is
         // examined.
         bytes.replace(2 * pageSize, pageSize, garbage(pageSize, 3));
         writeBytes(file, bytes);
     },
     "quick check"},
};

class DamagedFileTest : public PreferenceFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsKeptAsideAndReplacedByFreshStore) {
    GetParam().apply(dataDir(), prefsFile());
    // A fatal assertion inside apply only leaves that function, so the test has to stop here
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    // The bytes are taken before the store opens, since opening moves the damaged files away.
    const std::string damagedBytes = readBytes(prefsFile());
    const bool hadLog = fs::exists(prefsFile().string() + "-wal");
    const std::string damagedLog = readBytes(prefsFile().string() + "-wal");
    // Building the damaged file may have logged something; from here on only the opening is
    // counted.
    log::clear();

    std::unique_ptr<PreferenceStore> store = open();
    EXPECT_EQ(store->getInt("coins"), 0);
    const std::vector<std::string> errors = loggedErrors();
    // The single error must tell what was damaged, why it was refused and where it is kept.
    ASSERT_EQ(errors.size(), 1u);
    for (const std::string& part :
         {prefsFile().string(), std::string(GetParam().reason), keptFile(1).string()}) {
        EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0] << "\nlacks " << part;
    }
    EXPECT_EQ(readBytes(keptFile(1)), damagedBytes);
    if (hadLog) {
        // The write-ahead log can hold data of its own, so it has to move with the database and
        // stay unchanged.
        EXPECT_EQ(readBytes(keptFile(1).string() + "-wal"), damagedLog);
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        // Whatever the fresh store has beside it is its own, not the old file's.
        const fs::path fresh = prefsFile().string() + companion;
        // SQLite finds these companions by the database's name, so an old one left in place would
        // sit beside the fresh store.
        if (fs::exists(fresh) && fs::exists(keptFile(1).string() + companion)) {
            EXPECT_NE(readBytes(fresh), readBytes(keptFile(1).string() + companion)) << companion;
        }
    }
    if (hadLog) {
        EXPECT_TRUE(fs::exists(keptFile(1).string() + "-shm"));
    }
    EXPECT_FALSE(fs::exists(keptFile(2)));

    store->setInt("coins", 9);  // the fresh store is a real file
    store.reset();
    EXPECT_EQ(open()->getInt("coins"), 9);
    // Still the one error from the first opening: neither the write nor the second opening added
    // any.
    EXPECT_EQ(loggedErrors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AllDamages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// A sound file with one value of a foreign type stays in use.

struct ForeignValue {
    const char* name;
    const char* sql;  // sets filler.7 to something the store does not keep
};

// None of these is text or a 32-bit integer. 4294967296 is 2 to the power of 32, and its low 32
// bits are all zero, so simply cutting it down would turn it into 0 unnoticed.
const ForeignValue kForeignValues[] = {
    {"RealNumber", "UPDATE prefs SET value = 1.5 WHERE key = 'filler.7'"},
    {"IntegerBeyond32Bits", "UPDATE prefs SET value = 4294967296 WHERE key = 'filler.7'"},
    {"Blob", "UPDATE prefs SET value = x'00ff' WHERE key = 'filler.7'"},
};

class ForeignValueTest : public PreferenceFileTest,
                         public ::testing::WithParamInterface<ForeignValue> {};

TEST_P(ForeignValueTest, ReadsAsUnsetAndTheRestOfTheStoreIsKept) {
    writeStoreWithCoins(dataDir());
    RawDatabase(prefsFile()).run(GetParam().sql);
    // This copy has a fixed name, unlike the numbered files for damaged stores.
    const fs::path copy = dataDir() / "prefs.sqlite.unreadable-values";
    log::clear();

    std::unique_ptr<PreferenceStore> store = open();
    EXPECT_EQ(store->getInt("coins"), 5);
    // The rows beside the changed one must read as before; just filler.7 falls back to the
    // defaults.
    EXPECT_EQ(store->getString("filler.6"), std::string(40, 'f'));
    EXPECT_EQ(store->getString("filler.7"), "");
    EXPECT_EQ(store->getInt("filler.7"), 0);
    const std::vector<std::string> errors = loggedErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'filler.7'"), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(keptFile(1))) << "the store itself must not be set aside";
    // Must stop the test on failure, because the connection below would otherwise create an empty
    // database under this name.
    ASSERT_TRUE(fs::exists(copy));
    {
        // The copy holds the value as it was found, for whoever looks into it.
        RawDatabase kept(copy);
        EXPECT_EQ(kept.count("SELECT count(*) FROM prefs WHERE key = 'filler.7' AND "
                             "typeof(value) NOT IN ('text')"),
                  1);
        EXPECT_EQ(kept.count("SELECT count(*) FROM prefs WHERE key = 'coins' AND value = 5"), 1);
    }
    const std::string copyBytes = readBytes(copy);

    // Makes the live store differ from the copy. If the next opening copied again, the copy would
    // hold coins 6 and its bytes would change.
    store->setInt("coins", 6);
    store.reset();
    store = open();  // the copy is kept once, not replaced on every start
    EXPECT_EQ(store->getInt("coins"), 6);
    EXPECT_EQ(readBytes(copy), copyBytes);
    // An ordinary write replaces the foreign value, after which the store must open without an
    // error.
    store->setString("filler.7", "mended");
    store.reset();
    log::clear();
    EXPECT_EQ(open()->getString("filler.7"), "mended");
    EXPECT_TRUE(loggedErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(AllForeignValues, ForeignValueTest, ::testing::ValuesIn(kForeignValues),
                         [](const ::testing::TestParamInfo<ForeignValue>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PreferenceFileTest, EachDamagedFileIsKeptUnderItsOwnName) {
    const std::string firstDamage = garbage(4096, 11);
    const std::string secondDamage = garbage(4096, 12);
    writeBytes(prefsFile(), firstDamage);
    // The store is closed again at once; opening it is enough to move the first damaged file to
    // number 1.
    open();
    // Overwrites the fresh store with different garbage, so the two kept files can be told apart.
    writeBytes(prefsFile(), secondDamage);
    open()->setInt("coins", 4);

    EXPECT_EQ(readBytes(keptFile(1)), firstDamage);
    // The second file must take the next free number and not replace the first.
    EXPECT_EQ(readBytes(keptFile(2)), secondDamage);
    EXPECT_EQ(loggedErrors().size(), 2u);
    EXPECT_EQ(open()->getInt("coins"), 4);
}

// ---------------------------------------------------------------------------
// A folder where no file can be created leaves the game on memory.

struct UnusableFolder {
    const char* name;
    // Prepares the obstacle below root and returns the folder the store is to be given, which need
    // not exist.
    std::function<fs::path(const fs::path& root)> make;  // returns the data folder
};

const UnusableFolder kUnusableFolders[] = {
    {"PathRunsThroughAFile",
     [](const fs::path& root) {
         // A plain file stands where a parent folder is needed, so "data" cannot be created below
         // it.
         writeBytes(root / "blocker", "x");
         return root / "blocker" / "data";
     }},
    {"DataFolderIsAFile",
     [](const fs::path& root) {
         writeBytes(root / "data", "x");
         return root / "data";
     }},
    {"ReadOnlyFolder",
     [](const fs::path& root) {
         fs::create_directory(root / "data");
         // Without write permission the folder can be opened and listed, but no file can be
         // created in it. TempFolder's destructor gives the permission back.
         fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec);
         return root / "data";
     }},
};

class UnusableFolderTest : public PreferenceFileTest,
                           public ::testing::WithParamInterface<UnusableFolder> {};

TEST_P(UnusableFolderTest, FallsBackToMemoryWithAnError) {
    const fs::path folder = GetParam().make(dataDir());
    // Some users, such as root, are not bound by the permission bits, so the obstacle would have
    // no effect. The two cases built on a plain file never get here, since their path is not a
    // folder.
    if (fs::is_directory(folder) && access(folder.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user can write to read-only folders";
    }
    std::unique_ptr<PreferenceStore> store = openSqlitePreferenceStore(folder);
    // Even without a usable folder the caller gets a store, so game code needs no check for null.
    ASSERT_NE(store, nullptr);
    const std::vector<std::string> errors = loggedErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(folder.string()), std::string::npos) << errors[0];

    EXPECT_EQ(store->getInt("coins"), 0);
    store->setInt("coins", 6);
    store->setString("name", "Pip");
    EXPECT_EQ(store->getInt("coins"), 6);
    EXPECT_EQ(store->getString("name"), "Pip");
    // A path that runs through a plain file counts as not existing, so this holds for all three
    // cases.
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite"));
    // Writes to the memory store succeed quietly; the error from opening remains the only one.
    EXPECT_EQ(loggedErrors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AllFolders, UnusableFolderTest, ::testing::ValuesIn(kUnusableFolders),
                         [](const ::testing::TestParamInfo<UnusableFolder>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sl
