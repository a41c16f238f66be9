/*
 * Builds the rating prompt as one dimmed overlay holding two cards, the choice card and the
 * feedback form, on a canvas ordered above the save-me popup. The RatePrompt component is made
 * first because both card builders take it: the choice buttons call it directly, and the form
 * reports its closing to it through onClosed. Typing goes another way: the keys call FeedbackForm,
 * which holds pointers to the labels for the message and the status. Both the overlay and the form
 * are switched off once built, so turning the overlay on brings up the choice card alone.
 */
#include "content/ui/RatePromptScreen.h"

#include <string>
#include <string_view>

#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "framework/AutoLocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/FeedbackForm.h"
#include "game/screens/RatePrompt.h"

namespace game {
namespace {

using namespace ui;

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color TRAY{0.9f, 0.93f, 0.97f, 1};
constexpr Color GOLD{1.0f, 0.78f, 0.16f, 1};
constexpr Color KEY{0.36f, 0.4f, 0.52f, 1};

// Above the save-me popup (40): nothing else is touched while the prompt is up.
constexpr int PROMPT_ORDER = 45;

// Takes positions from the parent's centre, like the other helpers here, so a card can be moved
// without touching its contents.
engine::Text& Bold(GameObject& parent, const std::string& name, const std::string& text, float size,
                   Color color, Vector2 position, Vector2 box) {
    engine::Text& label = widgets::Label(parent, name, text, size, color, CENTRE, position, box);
    label.bold = true;
    return label;
}

// Sliced keeps the rounded corners at their own size; a plain stretch to 860 by 1000 would distort
// them.
engine::Image& Card(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::Image& card = widgets::Image(parent, name, "RoundedRect", WHITE, CENTRE, position, size);
    card.type = engine::Image::Type::Sliced;
    return card;
}

// Returns the card still active, since it is what shows first when the overlay opens. The buttons
// keep the address of `prompt`, so it has to be the component on the canvas and not a temporary.
GameObject& BuildChoiceCard(GameObject& overlay, RatePrompt& prompt) {
    GameObject& card = Card(overlay, "Rate Card", {0, 60}, {860, 1000}).gameObject();
    // Localised has to put the AutoLocalizedText on the label before this chain goes on, because
    // the pointer GetComponent returns is used at once. The flag is there for the translations:
    // the English text is already in capitals.
    widgets::Localised(Bold(card, "Title", "ENJOYING THE GAME?", 68, INK, {0, 390}, {800, 120}), "RATE_TITLE")
        .gameObject()
        .GetComponent<AutoLocalizedText>()
        ->isUppercase = true;
    // The middle star, i = 2, sits at x = 0 and the others at -280, -140, 140 and 280. At 120 wide
    // they stand 20 apart. They are decoration, so they take no touches.
    for (int i = 0; i < 5; ++i)
        widgets::Image(card, "Star " + std::to_string(i + 1), "Star", GOLD, CENTRE, {(i - 2) * 140.0f, 230},
                       Vector2(120))
            .raycastTarget = false;
    engine::Text& ask = widgets::Label(card, "Question", "A rating on the store helps us make more levels",
                                       48, INK, CENTRE, {0, 85}, {740, 130});
    ask.wrap = true;
    widgets::Localised(ask, "RATE_QUESTION");
    // Localised hands back the button it was given, which is what lets the click be wired in the
    // same expression.
    widgets::Localised(widgets::Button(card, "Rate Now Button", "RATE NOW", GREEN, CENTRE, {0, -80}, {640, 160}, 68),
                       "RATE_NOW")
        .onClick.AddPersistentListener(&prompt, &RatePrompt::RateNow);
    widgets::Localised(widgets::Button(card, "Rate Later Button", "LATER", BLUE, CENTRE, {0, -250}, {640, 130}, 58),
                       "LATER")
        .onClick.AddPersistentListener(&prompt, &RatePrompt::Later);
    // The two small buttons share a row: 300 wide and centred at -165 and 165, they leave a gap of
    // 30 between them.
    widgets::Localised(widgets::Button(card, "Rate Never Button", "Never", GREY, CENTRE, {-165, -400}, {300, 100}, 44),
                       "NEVER")
        .onClick.AddPersistentListener(&prompt, &RatePrompt::Never);
    widgets::Localised(widgets::Button(card, "Feedback Button", "Feedback", PURPLE, CENTRE, {165, -400}, {300, 100}, 44),
                       "FEEDBACK_BUTTON")
        .onClick.AddPersistentListener(&prompt, &RatePrompt::OpenFeedback);
    return card;
}

// Three rows of letters and a row of space, a little punctuation and delete, 96 canvas units a key.
void BuildKeyboard(GameObject& card, FeedbackForm& form) {
    constexpr std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr float kPitch = 96, kTop = -70;
    constexpr Vector2 kKey{88, 104};
    for (size_t row = 0; row < std::size(rows); ++row) {
        const std::string_view letters = rows[row];
        // Centres the row by placing its first key. Ten letters start at -(10 - 1) * 96 / 2 = -432
        // and end at 432; seven start at -288. The cast to float comes first because negating an
        // unsigned length would wrap round to a huge number.
        const float left = -(static_cast<float>(letters.size()) - 1) * kPitch / 2;
        for (size_t i = 0; i < letters.size(); ++i) {
            // A copy for the listener to capture by value: the click comes long after this loop's
            // variables are gone.
            const char letter = letters[i];
            widgets::Button(card, std::string("Key ") + letter, std::string(1, letter), KEY, CENTRE,
                            {left + i * kPitch, kTop - row * 116.0f}, kKey, 50)
                .onClick.AddPersistentListener<FeedbackForm>(&form,
                                                             [letter](FeedbackForm& f) { f.Type(letter); });
        }
    }
    // The fourth row, one step of 116 under the third: -70 - 348 = -418. Keys are 104 tall, so
    // rows stand 12 apart.
    const float bottom = kTop - 3 * 116.0f;
    // Space spans -325 to 145. Its left edge meets the delete key's right edge, and the full
    // stop's key begins 16 further right at 161, so widening it means moving its neighbours.
    widgets::Localised(widgets::Button(card, "Key Space", "SPACE", KEY, CENTRE, {-90, bottom}, {470, 104}, 44),
                       "KEY_SPACE")
        .onClick.AddPersistentListener<FeedbackForm>(&form, [](FeedbackForm& f) { f.Type(' '); });
    for (const char mark : {'.', '!', '?'}) {
        // Places the three marks at 205, 301 and 397. A mark added to the list above would fall
        // into the last case and land on the question mark, unless it gets a case of its own.
        const float x = 205 + (mark == '.' ? 0 : mark == '!' ? 1 : 2) * kPitch;
        widgets::Button(card, std::string("Key ") + mark, std::string(1, mark), KEY, CENTRE, {x, bottom},
                        kKey, 50)
            .onClick.AddPersistentListener<FeedbackForm>(&form, [mark](FeedbackForm& f) { f.Type(mark); });
    }
    // Goes to Backspace and not to Type, so no delete character ever reaches the message from this
    // keyboard.
    widgets::Localised(widgets::Button(card, "Key Delete", "DEL", Color(0.95f, 0.3f, 0.3f, 1), CENTRE,
                                       {-400, bottom}, {150, 104}, 40),
                       "KEY_DELETE")
        .onClick.AddPersistentListener(&form, &FeedbackForm::Backspace);
}

// The form component lives on the card itself, so whatever switches the card off switches the
// form's object off too. Its two text pointers are filled in here, before the card can be shown.
FeedbackForm& BuildFeedbackForm(GameObject& overlay, RatePrompt& prompt) {
    GameObject& card = Card(overlay, "Feedback Form", {0, 40}, {1020, 1320}).gameObject();
    auto& form = *card.AddComponent<FeedbackForm>();
    form.onClosed.AddPersistentListener(&prompt, &RatePrompt::OnFeedbackClosed);
    widgets::Localised(Bold(card, "Title", "YOUR FEEDBACK", 72, INK, {0, 560}, {900, 110}), "YOUR_FEEDBACK");
    engine::Image& box =
        widgets::Image(card, "Feedback Box", "RoundedRect", TRAY, CENTRE, {0, 345}, {940, 280});
    box.type = engine::Image::Type::Sliced;
    box.raycastTarget = false;
    // A child of the box, so {0, 0} is the box's centre. The text area is 60 narrower and 40
    // shorter than the box, which leaves a margin of 30 at the sides and 20 above and below.
    engine::Text& typed =
        widgets::Label(box.gameObject(), "Feedback Text", "", 46, INK, CENTRE, {0, 0}, {880, 240});
    // Replaces the alignment the label was built with, so the message starts in the corner and
    // grows downward as it wraps.
    typed.alignment = engine::TextAnchor::UpperLeft;
    typed.wrap = true;
    form.typedText = &typed;
    form.statusText = &Bold(card, "Feedback Status", "", 44, GREEN, {0, 160}, {900, 70});
    BuildKeyboard(card, form);
    // The pair's top edge is at -495, 25 under the keyboard's last row, which ends at -470. Moving
    // the keyboard down needs these moved as well.
    widgets::Localised(
        widgets::Button(card, "Feedback Cancel Button", "CANCEL", GREY, CENTRE, {-230, -560}, {400, 130}, 54), "CANCEL")
        .onClick.AddPersistentListener(&form, &FeedbackForm::Cancel);
    widgets::Localised(widgets::Button(card, "Feedback Send Button", "SEND", GREEN, CENTRE, {230, -560}, {400, 130}, 60),
                       "SEND")
        .onClick.AddPersistentListener(&form, &FeedbackForm::Send);
    card.SetActive(false);
    return form;
}

}  // namespace

// RatePrompt sits on the canvas and not on the overlay, so its own object stays active while the
// overlay is hidden. The pointers to the overlay and both cards are set before the prompt is
// returned.
RatePrompt& BuildRatePromptScreen(engine::Scene& scene) {
    GameObject& canvas = widgets::Canvas(scene, "Rate Prompt Canvas", PROMPT_ORDER);
    auto& prompt = *canvas.AddComponent<RatePrompt>();
    GameObject& overlay = widgets::Fill(canvas, "Rate Prompt").gameObject();
    // Dims the game and takes every touch that misses the cards.
    overlay.AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    prompt.promptPanel = &overlay;
    prompt.choiceCard = &BuildChoiceCard(overlay, prompt);
    prompt.feedbackForm = &BuildFeedbackForm(overlay, prompt);
    overlay.SetActive(false);
    return prompt;
}

}  // namespace game
