#pragma once

namespace engine {
class Scene;
}

namespace game {

class DeveloperPanel;

// The developer panel's overlay, above everything, and the clear corner that takes its opening taps so
// they reach nothing under it. Build it only in development builds.
DeveloperPanel& BuildDeveloperPanelScreen(engine::Scene& scene);

}  // namespace game
