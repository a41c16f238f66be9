#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game::BrannockSDK {

// The publisher's cross-promotion square and interstitial. Our stand-in records the calls and shows
// nothing.
class CrossPromo {
public:
    static void HideSquare();
    static void RequestSquare();
    static void ShowSquare(engine::Vector2 screenPosition);
    static void ShowInterstitial();

    // "HideSquare", "RequestSquare", "ShowSquare x,y", "ShowInterstitial", oldest first.
    static const std::vector<std::string>& calls();
    static void ClearCalls();
};

}  // namespace game::BrannockSDK
