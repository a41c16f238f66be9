// Writes to the game database in the data folder given as the only argument until it is killed. It prints
// "open" before it opens (and on first use copies) the database, "start N" once it is open, and after each
// round the round number: everything that round wrote is committed by then.
//   round n: the six fetched remote settings set to n in one transaction, then "CrashCounter" = n alone.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "framework/DbManager.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: db_crash_writer DATA_DIR\n");
        return 2;
    }
    engine::AppPaths::SetPersistentDataPath(argv[1]);
    engine::Application::SetVersion(game::DbManager::kAppVersion);
    engine::World world;
    std::printf("open\n");
    std::fflush(stdout);
    auto* manager = engine::GameObject::Create("DbManager")->AddComponent<game::DbManager>();
    manager->CreateIfDoesntExist("CrashCounter", 0);
    const std::vector<std::string> names = {"Allow_Ads",
                                            "Interstitials_Min_Level",
                                            "Banner_Min_Level",
                                            "Time_Between_Interstitials",
                                            "Interstitials_Frequency_levels",
                                            "Autorig_Enabled"};
    int round = static_cast<int>(manager->GetSetting("CrashCounter"));
    std::printf("start %d\n", round);
    std::fflush(stdout);
    for (;;) {
        ++round;
        manager->OverrideRemoteSettings(names, std::vector<std::string>(names.size(), std::to_string(round)));
        manager->SetSetting("CrashCounter", static_cast<float>(round));
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
