#pragma once
#include <filesystem>

namespace game {

// The folder of the shipped content (levels, resources, database sources) of this build.
std::filesystem::path ShippedContentPath();

}  // namespace game
