#pragma once
#include <filesystem>

#include "engine/core/World.h"

// A headless world for a test: a fresh temporary data folder (key-value store, analytics file),
// the shipped content and the names the game registers at start, an empty log, no analytics events from
// earlier tests and the random source at its start-up seed.
class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::World& world() { return world_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Frames of 1/60 s until `seconds` have passed.
    void Advance(float seconds) { world_.Advance(seconds); }
    void Step() { world_.Step(1.0f / 60.0f); }

private:
    std::filesystem::path dataDir_;
    engine::World world_;
};
