#pragma once
#include <filesystem>

namespace game {

// The folder of the shipped content (levels, resources, database sources) of this build.
std::filesystem::path ShippedContentPath();

// The one level file to play instead of the shipped levels (a level being made, a test scene); empty: the
// shipped ones. Set before the game scene is first built.
void PlayOnlyLevelFile(std::filesystem::path file);
const std::filesystem::path& OnlyLevelFile();

}  // namespace game
