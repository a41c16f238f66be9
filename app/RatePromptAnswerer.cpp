#include "RatePromptAnswerer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Frames between taps, as a hand moves; the first also lets the card's scale-in settle.
constexpr int kRestFrames = 20;
// What the bot writes on the feedback form: one key per letter.
constexpr std::string_view kFeedback = "FUN GAME";

engine::RectTransform* Widget(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// The form's status after a send that kept nothing ("Thank you!" when it was kept).
bool FeedbackRefused() {
    engine::GameObject* status = engine::GameObject::Find("Feedback Status");
    const engine::Text* text = status && status->activeInHierarchy() ? status->GetComponent<engine::Text>() : nullptr;
    return text && !text->text.empty() && text->text != "Thank you!";
}

}  // namespace

std::optional<RatePromptAnswerer::Answer> RatePromptAnswerer::Parse(std::string_view text) {
    for (const Answer answer : {Answer::Later, Answer::Never, Answer::Rate, Answer::Feedback})
        if (text == Name(answer)) return answer;
    return std::nullopt;
}

const char* RatePromptAnswerer::Name(Answer answer) {
    switch (answer) {
        case Answer::Later:
            return "later";
        case Answer::Never:
            return "never";
        case Answer::Rate:
            return "rate";
        case Answer::Feedback:
            return "feedback";
    }
    return "later";
}

void RatePromptAnswerer::Reset() {
    taps_.clear();
    pressed_ = false;
    pressedOn_.clear();
    rest_ = 0;
    answered_.clear();
}

void RatePromptAnswerer::Plan() {
    answered_ = Name(answer_);
    rest_ = kRestFrames;
    switch (answer_) {
        case Answer::Later:
            taps_ = {"Rate Later Button"};
            break;
        case Answer::Never:
            taps_ = {"Rate Never Button"};
            break;
        case Answer::Rate:
            taps_ = {"Rate Now Button"};
            break;
        case Answer::Feedback:
            taps_ = {"Feedback Button"};
            for (const char letter : kFeedback)
                taps_.push_back(letter == ' ' ? "Key Space" : std::string("Key ") + letter);
            taps_.push_back("Feedback Send Button");
            break;
    }
}

bool RatePromptAnswerer::Tick() {
    if (!Widget("Rate Prompt")) {
        taps_.clear();
        pressed_ = false;
        return false;
    }
    if (replaying_) return true;
    if (answered_.empty()) Plan();
    engine::InputQueue& input = engine::Input::queue();
    if (pressed_) {
        // Released where it was pressed, the next frame: a tap.
        if (engine::RectTransform* rect = Widget(pressedOn_))
            input.ReleaseButton(rect->screenRect().center());
        pressed_ = false;
        // The form's card scales in after its button; a key is tapped once it stands still.
        rest_ = pressedOn_ == "Feedback Button" || pressedOn_ == "Feedback Cancel Button" ? kRestFrames : 2;
        return true;
    }
    if (rest_ > 0) {
        --rest_;
        return true;
    }
    if (taps_.empty() && answer_ == Answer::Feedback && FeedbackRefused()) {
        // A form it cannot keep (feedback.txt unwritable) stays up: the bot cancels it and answers later,
        // as a player would.
        taps_ = {"Feedback Cancel Button", "Rate Later Button"};
        answered_ = "feedback not kept, later";
    }
    if (taps_.empty()) return true;  // answered: waiting for the prompt to go (the thanks of the form)
    engine::RectTransform* rect = Widget(taps_.front());
    if (!rect) return true;  // not up yet (the form's card is coming in)
    input.PressButton(rect->screenRect().center());
    pressedOn_ = taps_.front();
    taps_.pop_front();
    pressed_ = true;
    return true;
}
