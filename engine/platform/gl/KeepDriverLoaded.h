#pragma once
// Private to the platform backend: never include from a header outside engine/platform.

namespace engine::detail {

// In sanitizer builds: keeps every shared library loaded so far (the graphics driver once a GL context
// exists) loaded until the process ends. A driver unloaded at exit takes the names of its own
// allocations with it, and LeakSanitizer could neither tell them from ours nor suppress them
// (tests/lsan-suppressions.txt names the driver's libraries). Does nothing in other builds.
void KeepDriverLoaded();

}  // namespace engine::detail
