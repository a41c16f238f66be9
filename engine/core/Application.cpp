/*
 * Keeps the application's settings in file-local variables shared by the whole process, with
 * defaults that hold until a setter replaces them.
 */
#include "engine/core/Application.h"

namespace engine {
namespace {
std::string currentVersion = "1.0";
bool development = false;
int frameRate = -1;
}  // namespace

// Returns a reference to the stored string, so a later SetVersion shows through it.
const std::string& Application::version() { return currentVersion; }
void Application::SetVersion(std::string version) { currentVersion = std::move(version); }
bool Application::isDevelopmentBuild() { return development; }
void Application::SetDevelopmentBuild(bool value) { development = value; }
int Application::targetFrameRate() { return frameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { frameRate = framesPerSecond; }

}  // namespace engine
