/*
 * Starts the simulated ad network, then logs that the SDK is up.
 */
#include "services/BrannockSDK/BrannockSDK.h"

#include "engine/core/Log.h"
#include "services/SimulatedAdNetwork.h"

namespace game::BrannockSDK {

void Initialize() {
    SimulatedAdNetwork::Initialize();
    engine::Log::Info("BrannockSDK initialised");
}

}  // namespace game::BrannockSDK
