#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Fills the text widget on its object from a localised key when it starts (and on every refresh).
class AutoLocalizedText : public engine::Behaviour {
public:
    ENGINE_COMPONENT(AutoLocalizedText)
    AutoLocalizedText() = default;
    AutoLocalizedText(const AutoLocalizedText& other)
        : Behaviour(other),
          isUppercase(other.isUppercase),
          args(other.args),
          localizedKey_(other.localizedKey_) {}

    bool isUppercase = false;
    // Values for "{0}", "{1}", … in the text; none means the text is shown as stored.
    std::optional<std::vector<std::string>> args;

    const std::string& localizedKey() const { return localizedKey_; }
    void SetLocalizedKey(std::string key);
    void Format(std::vector<std::string> values);
    void Refresh();

    void Start() override { Refresh(); }

    // A text that code sets shows `key` (its "{n}" filled from `args`) in the player's language, now and at
    // every language change after; `english` stands where the texts table has no such row.
    static void Show(engine::Text& text, std::string key, const std::string& english,
                     std::vector<std::string> args = {});
    // The text shows `value` as it is (a number, say) and forgets any key it showed before.
    static void ShowPlain(engine::Text& text, std::string value);

    // Composite formatting: "{n}" becomes values[n]; unknown indices and other braces stay as they are.
    static std::string FormatText(const std::string& text, const std::vector<std::string>& values);
    // Upper-cases ASCII and the Latin-1, Greek and Cyrillic letters of UTF-8 text.
    static std::string ToUpper(const std::string& text);

private:
    engine::Text* textComponent();

    std::string localizedKey_;
    engine::Ref<engine::Text> textComponent_;
};

}  // namespace game
