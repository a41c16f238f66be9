#pragma once
#include <filesystem>
#include <string>

// Makes the data folder and writes a file in it as the game saves its progress (a temporary file renamed
// into place), so that a folder that cannot hold the progress is found before anything is played.
// False with the reason.
[[nodiscard]] bool PrepareDataFolder(const std::filesystem::path& folder, std::string& reason);
