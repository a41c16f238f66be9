#pragma once

namespace game::BrannockSDK {

// Starts the publisher SDK: initialises the ad-mediation SDK (our simulated network).
void Initialize();

}  // namespace game::BrannockSDK
