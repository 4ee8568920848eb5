// Opening the saved preferences never stops the game. A file that is damaged
// or cannot be opened is renamed to the first free "prefs.sqlite.corrupt-N"
// (with its -wal, -shm and -journal companions) and a fresh file takes its
// place; nothing is deleted, so a lost save can still be recovered by hand.
// Moving the companions matters: a stale journal left next to a fresh file
// would be replayed into it. A file that is merely busy or on a full disk is
// left alone, and the game runs on in-memory defaults for this run. A file
// that is sound but holds a value of a foreign type stays in use: that one
// value reads as unset, and a copy is kept once as "prefs.sqlite.unreadable-values".
#include <array>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileName = "prefs.sqlite";
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxKeptFiles = 1000;

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// A path that cannot even be inspected counts as present, so nothing is
// ever renamed over it.
bool isPresent(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

bool keptNameIsFree(const fs::path& kept) {
    if (isPresent(kept))
        return false;
    for (std::string_view suffix : kCompanionSuffixes) {
        if (isPresent(withSuffix(kept, suffix)))
            return false;
    }
    return true;
}

// Renames the file and its companions to the first unused kept name. Returns
// the kept name, or an empty path with `problem` filled in.
fs::path keepAside(const fs::path& file, std::string& problem) {
    fs::path kept;
    for (int number = 1; number <= kMaxKeptFiles && kept.empty(); ++number) {
        const fs::path candidate = withSuffix(file, ".corrupt-" + std::to_string(number));
        if (keptNameIsFree(candidate))
            kept = candidate;
    }
    if (kept.empty()) {
        problem = "no free name to keep it under";
        return {};
    }
    std::error_code error;
    fs::rename(file, kept, error);
    for (size_t i = 0; i < kCompanionSuffixes.size() && !error; ++i) {
        const fs::path companion = withSuffix(file, kCompanionSuffixes[i]);
        if (isPresent(companion))
            fs::rename(companion, withSuffix(kept, kCompanionSuffixes[i]), error);
    }
    if (error) {
        problem = "moving it aside failed: " + error.message();
        return {};
    }
    return kept;
}

// A store with a few unreadable values stays in use; the values read as
// absent. A copy of the file as it was found is kept once, beside it.
void keepCopyForInspection(SqlitePreferenceStore& store, const fs::path& file,
                           const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        log::error("Preferences file " + file.string() + ": the value of '" + key +
                   "' has a type the game does not store; it reads as unset");
    }
    const fs::path copy = withSuffix(file, ".unreadable-values");
    if (isPresent(copy)) {
        log::warning("Preferences file " + file.string() + ": a copy is already kept as " +
                     copy.string());
        return;
    }
    std::string problem;
    if (store.copyTo(copy, problem)) {
        log::warning("Preferences file " + file.string() + ": kept a copy as " + copy.string());
    } else {
        log::error("Preferences file " + file.string() + ": could not keep a copy as " +
                   copy.string() + " (" + problem + ")");
    }
}

std::unique_ptr<PreferenceStore> runInMemory(const std::string& why) {
    log::error(why + "; using defaults in memory for this run");
    return makeMemoryPreferenceStore();
}

}  // namespace

std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(const fs::path& dataDir) {
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error || !fs::is_directory(dataDir, error)) {
        const std::string reason = error ? error.message() : "not a folder";
        return runInMemory("Preferences folder " + dataDir.string() + " is unusable (" + reason +
                           ")");
    }
    const fs::path file = dataDir / kFileName;
    SqliteOpenResult opened = SqlitePreferenceStore::open(file);
    if (opened.store) {
        if (!opened.unreadableKeys.empty())
            keepCopyForInspection(*opened.store, file, opened.unreadableKeys);
        return std::move(opened.store);
    }

    const std::string problem =
        "Preferences file " + file.string() + " is unusable (" + opened.reason + ")";
    if (opened.fault == StoreFault::Unavailable || !isPresent(file))
        return runInMemory(problem);

    std::string keepProblem;
    const fs::path kept = keepAside(file, keepProblem);
    if (kept.empty())
        return runInMemory(problem + " and was left in place: " + keepProblem);
    log::error(problem + "; kept it as " + kept.string() + " and started a fresh store");

    SqliteOpenResult fresh = SqlitePreferenceStore::open(file);
    if (fresh.store)
        return std::move(fresh.store);
    return runInMemory("Preferences file " + file.string() + " cannot be created (" + fresh.reason +
                       ")");
}

}  // namespace sl
