/*
 * Loads a replay and checks the recording's path, then ties a player, a recorder or both to a
 * world's input system. Open comes first, since Attach reads the replay, path and seed it stored.
 * Finish comes last, adding the world's final screen size and frame count before it saves.
 */
#include "InputSession.h"

#include <fstream>

#include "CommandLine.h"
#include "engine/core/World.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"

AttachedInput::AttachedInput(engine::World& world) : world_(&world) {}
// Defaulted here, where the player and recorder are complete types, as their unique_ptr members
// need for deletion.
AttachedInput::AttachedInput(AttachedInput&&) noexcept = default;
AttachedInput& AttachedInput::operator=(AttachedInput&&) noexcept = default;
AttachedInput::~AttachedInput() = default;

bool AttachedInput::Finish(std::string& error) {
    if (!recorder_) return true;
    engine::InputRecording& session = recorder_->recording();
    session.screenWidth = world_->screenWidth();
    session.screenHeight = world_->screenHeight();
    session.frameCount = world_->clock().frameCount;
    return session.Save(recordPath_, error);
}

bool InputSession::Open(const CommandLine& line, std::string& error) {
    if (!line.replay.empty()) {
        replay_ = engine::InputRecording::Load(line.replay, error);
        if (!replay_) return false;
    }
    // A replay's seed wins over the command line's, so a recording made during a replay carries
    // the replayed seed.
    seed_ = replay_ ? replay_->seed : line.seed;
    // Append mode creates a missing file but keeps what an existing one holds.
    if (!line.record.empty()) {
        // Found out now, not after a long session.
        if (!std::ofstream(line.record, std::ios::app)) {
            error = "Cannot write the recording " + line.record;
            return false;
        }
        recordPath_ = line.record;
    }
    return true;
}

AttachedInput InputSession::Attach(engine::World& world, int windowWidth, int windowHeight) const {
    AttachedInput attached(world);
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    if (replay_) attached.player_ = std::make_unique<engine::InputPlayer>(input, *replay_);
    if (recording()) {
        attached.recordPath_ = recordPath_;
        attached.recorder_ = std::make_unique<engine::InputRecorder>(input);
        engine::InputRecording& session = attached.recorder_->recording();
        session.seed = seed_;
        session.windowWidth = windowWidth;
        session.windowHeight = windowHeight;
        session.frameSeconds = frameSeconds();
    }
    return attached;
}
