/*
 * Keeps a text widget in step with a localised key: the stored text is looked up, its placeholders
 * are filled, it is upper-cased if wanted and then written to the widget. The setters store their
 * value and end in Refresh, which leaves the widget untouched whenever a step has nothing to
 * offer. The static helpers let code drive a widget through a binding on the same object, added on
 * demand. Upper-casing decodes UTF-8 itself, so that letters of several bytes change as a whole.
 */
#include "framework/AutoLocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "framework/DbManagerBase.h"

namespace game {
namespace {

// Decodes one UTF-8 code point at `i` (advancing it); malformed bytes pass through one at a time.
char32_t Decode(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte tells how many continuation bytes follow. For C3 A9 that is one: 0x03 shifted
    // left by 6, joined with 0x29, gives 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && c < 0xC0) extra = 0;
    if (i + extra >= s.size()) extra = 0;  // truncated sequence
    char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        // A wrong continuation byte uses up the lead byte alone, so the next call starts at the
        // byte after it and no valid character is swallowed.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return code;
}

// Works by fixed offsets within each block. The exclusions are characters with no capital at that
// distance: 0xF7 is the division sign, and 0x3C2 is the Greek final sigma.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;   // à..þ
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 80;                // ѐ..џ
    return c;
}

}  // namespace

void AutoLocalizedText::SetLocalizedKey(std::string key) {
    localizedKey_ = std::move(key);
    Refresh();
}

void AutoLocalizedText::Format(std::vector<std::string> values) {
    args = std::move(values);
    Refresh();
}

void AutoLocalizedText::Show(engine::Text& text, std::string key, const std::string& english,
                             std::vector<std::string> args) {
    // Written first so that the English stays visible if Refresh finds no database or no row.
    text.text = FormatText(english, args);
    auto* binding = text.gameObject().GetComponent<AutoLocalizedText>();
    if (!binding) binding = text.gameObject().AddComponent<AutoLocalizedText>();
    // Must precede SetLocalizedKey, which refreshes at once and would otherwise fill in the
    // previous values.
    binding->args = std::move(args);
    binding->SetLocalizedKey(std::move(key));
}

void AutoLocalizedText::ShowPlain(engine::Text& text, std::string value) {
    // With an empty key a later Refresh returns early and cannot overwrite the plain value.
    if (auto* binding = text.gameObject().GetComponent<AutoLocalizedText>()) binding->localizedKey_.clear();
    text.text = std::move(value);
}

engine::Text* AutoLocalizedText::textComponent() {
    if (!textComponent_) textComponent_ = GetComponent<engine::Text>();
    return textComponent_.get();
}

void AutoLocalizedText::Refresh() {
    // Before it wakes (a scene being built) there may be no database yet; Start refreshes.
    if (!awoken() || localizedKey_.empty()) return;
    DbManagerBase* db = DbManagerBase::get();
    if (!db) return;
    std::string text = db->Localize(localizedKey_);
    if (text.empty()) return;
    // Filling comes before upper-casing, so inserted values are capitalised too.
    if (args && !args->empty()) text = FormatText(text, *args);
    if (isUppercase) text = ToUpper(text);
    if (engine::Text* widget = textComponent()) widget->text = std::move(text);
}

// Makes one pass and never rescans inserted values, so braces inside a value stay literal.
// "{0}/{1} {x}" with "3" and "10" gives "3/10 {x}".
std::string AutoLocalizedText::FormatText(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string::npos && close > i + 1) {
                const std::string index = text.substr(i + 1, close - i - 1);
                // The digit check and the length limit keep std::stoul from throwing on a
                // non-number or a huge index.
                if (index.find_first_not_of("0123456789") == std::string::npos && index.size() < 6) {
                    const size_t n = std::stoul(index);
                    if (n < values.size()) {
                        out += values[n];
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        out += text[i++];
    }
    return out;
}

std::string AutoLocalizedText::ToUpper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) engine::AppendUtf8(Upper(Decode(text, i)), out);
    return out;
}

}  // namespace game
