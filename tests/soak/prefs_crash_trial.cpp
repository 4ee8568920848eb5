// Kills a preference writer with SIGKILL at random moments and checks that
// nothing it reported is lost.
//
// Each trial forks a writer that opens the store in the data folder with the
// game's own code and writes in a loop: a fresh integer key per write, and
// every other write a string over one of a few shared keys. After each set
// returns it reports the write's number down a pipe. The trial kills it at a
// random moment (seeded), reopens the store with the game's code, and checks
// that the store opened without being moved aside (its integrity held), that
// every reported write of every trial so far reads back with its value, and
// that a shared key holds its last reported value or the one in flight.
//
//   prefs_crash_trial [--trials N] [--seed S] [--dir FOLDER] [--max-delay-ms M]
//
// Exit status 0 when every trial passed; the summary line gives the figures.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSharedKeys = 8;

struct Write {
    bool isString;
    std::string key;
    int32_t number;
    std::string text;
};

// The n-th write of a trial; the writer and the checker derive it alike.
Write writeNumber(int trial, long n) {
    if (n % 2 == 1) {
        return {true, "shared." + std::to_string((n / 2) % kSharedKeys), 0,
                "trial " + std::to_string(trial) + " write " + std::to_string(n)};
    }
    return {false, "t" + std::to_string(trial) + ".n" + std::to_string(n),
            static_cast<int32_t>(trial * 1000003 + n), {}};
}

[[noreturn]] void runWriter(const fs::path& dir, int trial, int reportFd) {
    auto store = sl::openSqlitePreferenceStore(dir);
    for (long n = 0;; ++n) {
        Write w = writeNumber(trial, n);
        if (w.isString)
            store->setString(w.key, w.text);
        else
            store->setInt(w.key, w.number);
        // Reported only once the set has returned.
        if (::write(reportFd, &n, sizeof n) != sizeof n)
            std::_Exit(2);
    }
}

struct Expected {
    std::map<std::string, int32_t> numbers;  // every reported integer write
    std::map<std::string, std::string> shared;
};

struct Figures {
    int trials = 0;
    long reported = 0;
    long lost = 0;
    int damaged = 0;
};

bool runTrial(const fs::path& dir, int trial, int delayUs, Expected& expected, Figures& figures) {
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        runWriter(dir, trial, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    long last = -1, n = 0;
    while (::read(fds[0], &n, sizeof n) == sizeof n)
        last = n;
    ::close(fds[0]);

    std::map<std::string, std::string> inFlight;
    for (long k = 0; k <= last; ++k) {
        Write w = writeNumber(trial, k);
        if (w.isString)
            expected.shared[w.key] = w.text;
        else
            expected.numbers[w.key] = w.number;
    }
    Write next = writeNumber(trial, last + 1);
    figures.reported += last + 1;
    ++figures.trials;

    sl::log::clear();
    auto store = sl::openSqlitePreferenceStore(dir);
    bool ok = true;
    for (const sl::LogEntry& e : sl::log::entries()) {
        if (e.level == sl::LogLevel::Error) {
            std::fprintf(stderr, "trial %d: %s\n", trial, e.text.c_str());
            ++figures.damaged;
            ok = false;
        }
    }
    // A lost write is counted once: it leaves the expected set.
    std::erase_if(expected.numbers, [&](const auto& entry) {
        int32_t read = store->getInt(entry.first);
        if (read == entry.second)
            return false;
        std::fprintf(stderr, "trial %d: %s lost (want %d, read %d)\n", trial,
                     entry.first.c_str(), entry.second, read);
        ++figures.lost;
        ok = false;
        return true;
    });
    for (const auto& [key, value] : expected.shared) {
        std::string read = store->getString(key);
        bool landedInFlight = next.isString && next.key == key && read == next.text;
        if (read != value && !landedInFlight) {
            std::fprintf(stderr, "trial %d: %s reads \"%s\", want \"%s\"\n", trial, key.c_str(),
                         read.c_str(), value.c_str());
            ++figures.lost;
            ok = false;
        }
        if (landedInFlight)
            expected.shared[key] = read;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 20;
    unsigned seed = 1;
    int maxDelayMs = 40;
    fs::path dir;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--trials")
            trials = std::atoi(argv[i + 1]);
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--dir")
            dir = argv[i + 1];
        else if (a == "--max-delay-ms")
            maxDelayMs = std::atoi(argv[i + 1]);
    }
    bool ownDir = dir.empty();
    if (ownDir) {
        char pattern[] = "/tmp/sl-prefs-trial-XXXXXX";
        if (!::mkdtemp(pattern))
            return 2;
        dir = pattern;
    }
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, maxDelayMs * 1000);
    Expected expected;
    Figures figures;
    int failed = 0;
    for (int t = 0; t < trials; ++t) {
        if (!runTrial(dir, t, delay(random), expected, figures))
            ++failed;
    }
    std::printf(
        "prefs crash trial: %d trials, %ld reported writes, %ld lost, %d stores damaged, "
        "%d trials failed (seed %u)\n",
        figures.trials, figures.reported, figures.lost, figures.damaged, failed, seed);
    if (ownDir) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return failed == 0 ? 0 : 1;
}
