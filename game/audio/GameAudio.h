#pragma once
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager;

// The game scene's ears: it hears the level's events and answers with sounds and music. The draw
// screen's tune plays until play starts, then the fight's; a win or a loss rings out over a ducked tune.
class GameAudio : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GameAudio)

    engine::Ref<GameManager> gameManager;  // wired in the scene
    float fullScratchSpeed = 8;            // world units a second at which the pencil sounds loudest, > 0
    float scratchSilenceSeconds = 0.08f;   // without a move for this long, the pencil falls silent

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStrokeMoved(float distance);

    engine::NotCopied<std::vector<engine::Connection>> connections_;
    engine::NotCopied<engine::VoiceId> scratch_;
    engine::NotCopied<float> sinceStroke_;
};

}  // namespace game
