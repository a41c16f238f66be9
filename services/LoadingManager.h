#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The progress bar of the loading scene: the filling bar grows over the background bar's width.
class LoadingManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(LoadingManager)
    LoadingManager() = default;
    LoadingManager(const LoadingManager&) = default;

    engine::Ref<engine::Image> bgBar;
    engine::Ref<engine::Image> fillingBar;
    float barSize = 0;  // canvas units: the background bar's width, read at creation

    void Awake() override;
    // prog in [0, 1]: the filling bar's width becomes barSize × prog; its height is kept.
    void SetProgress(float prog);
};

}  // namespace game
