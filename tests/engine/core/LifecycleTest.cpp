#include <gtest/gtest.h>
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
TEST(Lifecycle, Compiles) { engine::World world; world.Step(1.0f / 60); }
