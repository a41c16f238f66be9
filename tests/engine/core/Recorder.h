#pragma once
// A behaviour that writes every lifecycle call it receives into a shared journal, for tests of the order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::recording {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    ENGINE_COMPONENT(Recorder)
    Recorder() = default;
    Recorder(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}

    Journal* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onUpdate;  // runs inside Update, after it is recorded
    std::function<void(Recorder&)> onAwake;

    void Awake() override {
        Write("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Write(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }

private:
    void Write(const char* what) {
        if (journal) journal->push_back(label.empty() ? what : label + "." + what);
    }
};

// The journal entries that start with `label` + ".", without that prefix.
inline Journal Only(const Journal& journal, const std::string& label) {
    Journal out;
    for (const std::string& line : journal)
        if (line.rfind(label + ".", 0) == 0) out.push_back(line.substr(label.size() + 1));
    return out;
}

}  // namespace engine::recording
