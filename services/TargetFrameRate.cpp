/*
 * Copies framesPerSecond, 60 unless changed before Start, into the application-wide setting.
 */
#include "services/TargetFrameRate.h"

#include "engine/core/Application.h"

namespace game {

void TargetFrameRate::Start() { engine::Application::SetTargetFrameRate(framesPerSecond); }

}  // namespace game
