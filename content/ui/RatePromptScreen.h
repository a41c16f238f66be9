#pragma once

namespace engine {
class Scene;
}

namespace game {

class RatePrompt;

// The rate prompt's overlay, above every other screen: a card with the three answers and a way to the
// feedback form, whose keyboard types the message. Hidden until the prompt asks.
RatePrompt& BuildRatePromptScreen(engine::Scene& scene);

}  // namespace game
