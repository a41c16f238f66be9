#include "engine/render/RenderSettings.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

RenderSettings& RenderSettings::current() { return World::Current().GetSystem<RenderRegistry>().settings; }

}  // namespace engine
