/*
 * Each request becomes a line of text in one process-wide list, which callers can read or clear.
 */
#include "services/BrannockSDK/CrossPromo.h"

#include <sstream>

namespace game::BrannockSDK {
namespace {
constexpr size_t kKeptCalls = 1000;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void Record(std::string call) {
    auto& calls = Calls();
    // At the cap the older half goes in one erase: the call after the 1000th removes 500 and
    // leaves 501. The list so never exceeds 1000, and the costly shift happens once in 500 calls.
    if (calls.size() >= kKeptCalls) calls.erase(calls.begin(), calls.begin() + kKeptCalls / 2);
    calls.push_back(std::move(call));
}
}  // namespace

void CrossPromo::HideSquare() { Record("HideSquare"); }
void CrossPromo::RequestSquare() { Record("RequestSquare"); }
void CrossPromo::ShowSquare(engine::Vector2 screenPosition) {
    std::ostringstream text;
    text << "ShowSquare " << screenPosition.x << "," << screenPosition.y;
    Record(text.str());
}
void CrossPromo::ShowInterstitial() { Record("ShowInterstitial"); }
const std::vector<std::string>& CrossPromo::calls() { return Calls(); }
void CrossPromo::ClearCalls() { Calls().clear(); }

}  // namespace game::BrannockSDK
