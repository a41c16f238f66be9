#include "engine/core/Application.h"

namespace engine {
namespace {
std::string currentVersion = "1.0";
bool development = false;
}  // namespace

const std::string& Application::version() { return currentVersion; }
void Application::SetVersion(std::string version) { currentVersion = std::move(version); }
bool Application::isDevelopmentBuild() { return development; }
void Application::SetDevelopmentBuild(bool value) { development = value; }

}  // namespace engine
