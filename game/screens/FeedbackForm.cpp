/*
 * Collects a short message one key at a time and hands it to FeedbackFile when sent. Type and
 * Backspace change the text and Refresh shows it, or the hint while it is empty. A refused message
 * leaves the form open for changes; a kept one sets sending, which blocks all input until
 * CloseAfterThanks reports the close through onClosed.
 */
#include "game/screens/FeedbackForm.h"

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "game/screens/FeedbackFile.h"

namespace game {
namespace {
constexpr engine::Color kTypedColor{0.16f, 0.18f, 0.26f, 1};
constexpr engine::Color kHintColor{0.55f, 0.58f, 0.66f, 1};
}  // namespace

void FeedbackForm::OnEnable() {
    // Each opening starts afresh, also when the form was disabled in the middle of its thanks.
    typed.clear();
    sending = false;
    if (statusText) AutoLocalizedText::ShowPlain(*statusText, "");
    Refresh();
}

void FeedbackForm::Type(char character) {
    if (sending || typed.size() >= kMaxCharacters) return;
    // The keyboard types letters, digits, space and a little punctuation; nothing else is taken.
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x20 || byte >= 0x7f) return;
    // Runs of spaces say nothing.
    if (character == ' ' && (typed.empty() || typed.back() == ' ')) return;
    typed += character;
    if (statusText) AutoLocalizedText::ShowPlain(*statusText, "");
    Refresh();
}

void FeedbackForm::Backspace() {
    if (sending || typed.empty()) return;
    // Type lets in only single-byte characters, so dropping one byte removes one whole character.
    typed.pop_back();
    Refresh();
}

void FeedbackForm::Send() {
    if (sending) return;
    const FeedbackFile::Result result = FeedbackFile::Append(typed, level);
    if (result != FeedbackFile::Result::Saved) {
        engine::Log::Warning(std::string("Feedback not kept: ") + FeedbackFile::Describe(result));
        if (statusText) {
            if (result == FeedbackFile::Result::Empty)
                AutoLocalizedText::Show(*statusText, "FEEDBACK_EMPTY", "Type a few words first");
            else
                AutoLocalizedText::Show(*statusText, "FEEDBACK_NOT_KEPT", "Sorry, it could not be kept");
        }
        // The text is kept and sending stays false, so the player can change the message and send
        // it again.
        return;
    }
    engine::Log::Info("Feedback kept in " + FeedbackFile::path().filename().string());
    // Set before the coroutine starts, so a second press during the thanks cannot append the
    // message twice.
    sending = true;
    if (statusText) AutoLocalizedText::Show(*statusText, "FEEDBACK_THANKS", "Thank you!");
    StartCoroutine(CloseAfterThanks());
}

void FeedbackForm::Cancel() {
    // During the thanks the coroutine closes the form; a cancel let through here would invoke
    // onClosed a second time, with false for a message that was kept.
    if (sending) return;
    onClosed.Invoke(false);
}

void FeedbackForm::Refresh() {
    if (!engine::Wired(*this, "typedText", typedText)) return;
    typedText->text = typed.empty() ? hint : typed;
    typedText->color = typed.empty() ? kHintColor : kTypedColor;
}

engine::Routine FeedbackForm::CloseAfterThanks() {
    // Waits in real time, so the form closes even while the time scale is 0.
    co_await engine::WaitForSecondsRealtime{kThanksSeconds};
    sending = false;
    onClosed.Invoke(true);
}

}  // namespace game
