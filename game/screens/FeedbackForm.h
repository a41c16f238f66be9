#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

namespace game {

// A short message to the developers, typed on the form's own keyboard and kept in the feedback file.
class FeedbackForm : public engine::Behaviour {
public:
    ENGINE_COMPONENT(FeedbackForm)

    static constexpr size_t kMaxCharacters = 140;  // what the form takes; well inside the file's cap
    static constexpr float kThanksSeconds = 1.0f;  // real time the thanks stay up before the form closes

    engine::Ref<engine::Text> typedText;   // what has been typed, or the hint
    engine::Ref<engine::Text> statusText;  // thanks, or why nothing was kept
    engine::Event<bool> onClosed;          // true: the message was kept; false: cancelled
    std::string hint = "Tell us what you think";
    std::string typed;
    int32_t level = 0;  // the shown level, kept with the message

    void OnEnable() override;

    void Type(char character);
    void Backspace();
    // Keeps the message; a refused one says why and stays to be changed.
    void Send();
    void Cancel();

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void Refresh();
    engine::Routine CloseAfterThanks();

    // Run-time state.
    bool sending = false;
};

}  // namespace game
