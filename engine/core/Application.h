#pragma once
#include <string>

namespace engine {

// Facts about the running build.
class Application {
public:
    // The version string players see; keys of one-time migrations include it.
    static const std::string& version();
    static void SetVersion(std::string version);
    // Development builds have the developer shortcuts (level skipping and the like); player builds do not.
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);
    // Frames per second the platform aims for; -1 = the platform's default (no cap).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
