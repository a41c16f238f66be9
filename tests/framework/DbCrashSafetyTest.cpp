#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "framework/DbManager.h"
#include "support/DatabaseFixture.h"

namespace {

struct WriterRun {
    int lastCommittedRound = -1;  // the last round the writer reported complete; -1: none
    bool started = false;
};

// Starts the writer on the data folder, kills it (SIGKILL) after `killAfter`, and reads what it reported.
WriterRun RunAndKillWriter(const std::filesystem::path& dataDir, std::chrono::microseconds killAfter) {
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
    std::this_thread::sleep_for(killAfter);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);

    WriterRun run;
    size_t lineStart = 0;
    for (size_t end; (end = text.find('\n', lineStart)) != std::string::npos; lineStart = end + 1) {
        const std::string line = text.substr(lineStart, end - lineStart);
        if (line.rfind("start ", 0) == 0) {
            run.started = true;
            run.lastCommittedRound = std::stoi(line.substr(6));
        } else {
            run.lastCommittedRound = std::stoi(line);
        }
    }
    return run;
}

}  // namespace

// A writer killed at random moments (during the first copy, the version check or its write rounds) never
// leaves a copy that fails to open, and never loses a round it reported as committed.
TEST(DbCrashSafety, KilledWriterNeverDamagesTheCopyOrLosesCommittedWrites) {
    testsupport::TempDataDir data;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    int highestCommitted = 0;
    int killsDuringRounds = 0;
    constexpr int kKills = 60;
    for (int attempt = 0; attempt < kKills; ++attempt) {
        const WriterRun run = RunAndKillWriter(data.path(), std::chrono::microseconds(delayMicros(random)));
        if (run.lastCommittedRound > 0) ++killsDuringRounds;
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
    // The random delays must have hit the write rounds often, not only the start.
    EXPECT_GE(killsDuringRounds, kKills / 3);
}
