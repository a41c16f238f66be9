#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "framework/DbManager.h"
#include "support/DatabaseFixture.h"

namespace {

struct WriterRun {
    int lastCommittedRound = -1;  // the last round the writer reported complete; -1: none
    bool started = false;
    int reports = 0;  // lines the writer printed before it was killed
};

// The writer's report lines: "open", "start N" once its database is open, then one line per committed round.
void ReadReport(const std::string& line, WriterRun& run) {
    ++run.reports;
    if (line == "open") return;
    if (line.rfind("start ", 0) == 0) {
        run.started = true;
        run.lastCommittedRound = std::stoi(line.substr(6));
    } else {
        run.lastCommittedRound = std::stoi(line);
    }
}

// Starts the writer on the data folder and kills it (SIGKILL) as soon as it has printed `killAfterReports`
// lines (0: at once; 1: while it opens the database, copying it on first use). Kills follow the writer's progress, not
// the clock, so they land in its write rounds however slow the build is. Gives up on a writer that stays
// silent for a minute or stops early; the caller sees that in `reports`.
WriterRun RunAndKillWriter(const std::filesystem::path& dataDir, int killAfterReports) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(INKGUARD_DB_CRASH_WRITER, INKGUARD_DB_CRASH_WRITER, dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    WriterRun run;
    std::string pending;
    char buffer[4096];
    constexpr int kSilenceLimitMs = 60000;
    while (run.reports < killAfterReports) {
        pollfd readable{out[0], POLLIN, 0};
        if (poll(&readable, 1, kSilenceLimitMs) <= 0) break;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            ReadReport(pending.substr(0, end), run);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Whatever it printed between the last read and the kill was committed as well.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        pending.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        ReadReport(pending.substr(0, end), run);
    return run;
}

}  // namespace

// A writer killed at random points of its progress (while it starts up and copies the database, or in the
// middle of one of its write rounds) never leaves a copy that fails to open, and never loses a round it
// reported as committed.
TEST(DbCrashSafety, KilledWriterNeverDamagesTheCopyOrLosesCommittedWrites) {
    testsupport::TempDataDir data;
    std::mt19937 random(20261223);
    // Reports to wait for: 0 kills at once, 1 ("open") while the database opens, 2 ("start") in the first
    // round, n + 2 in round n + 1. The first kill hits the first copy of the shipped database.
    std::uniform_int_distribution<int> killAfterReports(0, 12);
    int highestCommitted = 0;
    constexpr int kKills = 60;
    for (int attempt = 0; attempt < kKills; ++attempt) {
        const int target = attempt == 0 ? 1 : killAfterReports(random);
        const WriterRun run = RunAndKillWriter(data.path(), target);
        ASSERT_GE(run.reports, target) << "attempt " << attempt << ": the writer stopped before it was killed";
        highestCommitted = std::max(highestCommitted, run.lastCommittedRound);

        engine::Log::Clear();
        engine::World world;
        game::DbManager* db = testsupport::MakeDbManager();
        ASSERT_FALSE(engine::Log::Contains("is unusable")) << "attempt " << attempt;
        ASSERT_FALSE(engine::Log::Contains("Query Error")) << "attempt " << attempt;
        const std::vector<game::SqlRow> check = db->sqlManager()->Query("PRAGMA integrity_check");
        ASSERT_EQ(check.size(), 1u);
        ASSERT_EQ(std::get<std::string>(check[0].values[0]), "ok");
        if (!run.started) continue;
        db->CreateIfDoesntExist("CrashCounter", 0);
        const int counter = static_cast<int>(db->GetSetting("CrashCounter"));
        ASSERT_GE(counter, highestCommitted) << "attempt " << attempt << ": a committed round was lost";
        // The six settings of a round are written in one transaction: all or none.
        const std::string first = db->GetRemoteSetting("Allow_Ads");
        for (const char* key : {"Interstitials_Min_Level", "Banner_Min_Level", "Time_Between_Interstitials",
                                "Interstitials_Frequency_levels", "Autorig_Enabled"})
            ASSERT_EQ(db->GetRemoteSetting(key), first) << "attempt " << attempt << ", " << key;
        if (counter > 0) {
            const int round = std::stoi(first);
            ASSERT_TRUE(round == counter || round == counter + 1) << round << " vs " << counter;
        }
    }
}
