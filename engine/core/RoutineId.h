#pragma once
#include <cstdint>

namespace engine {

// Names a started routine so it can be stopped; stale names are ignored. Zero names none.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace engine
