/*
 * Reads a JSON text in one recursive pass into a flat list of values and then looks keys up in
 * that list. Parse hands an empty SnapshotJson to the parser, whose methods share one cursor and
 * append values and decoded text to it. A container is pushed before its children and closed after
 * them, so its `end` lets Next and Find step over everything inside. A fault makes each method
 * return false up the chain, and Parse then drops the half-filled result.
 */
#include "game/creature/SnapshotJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/FloatText.h"
#include "engine/core/Utf8.h"

namespace game {

// Good for one text only, since the cursor and fault are not reset. It keeps a view of the text
// and a reference to the result, so both must outlive it.
class SnapshotJsonParser {
public:
    SnapshotJsonParser(std::string_view text, SnapshotJson& out) : text_(text), out_(out) {}

    bool Document(std::string& error) {
        // About one value per eight bytes in a snapshot.
        out_.values_.reserve(text_.size() / 8 + 16);
        // The comma skips trailing space before the end is tested: "1 " passes, while "1 2" fails
        // at byte 2.
        const bool ok = Value(0) && (SkipSpace(), pos_ == text_.size() || Fail("text after the value"));
        // The offset is where the cursor stopped, which for a bad character inside a text value is
        // already one past it.
        if (!ok) error = fault_ + " at byte " + std::to_string(pos_);
        return ok;
    }

private:
    // The first fault is the one reported. Returning false lets callers write `return Fail(...)`.
    bool Fail(const char* what) {
        if (fault_.empty()) fault_ = what;
        return false;
    }

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Compares only the word's own length, so "truex" passes here and the stray x is refused by
    // the caller. The substr is cut short near the end of the text, so "tru" simply fails to
    // match.
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return Fail("an unknown word");
        pos_ += word.size();
        return true;
    }

    // Gives back an index, not a reference, because a later push may move the whole list.
    uint32_t Push(SnapshotJson::Type type) {
        out_.values_.push_back({type});
        return static_cast<uint32_t>(out_.values_.size() - 1);
    }
    // Called once everything inside the value is pushed. A plain value at index 4 gets end 5; the
    // array [1,2] at index 0 gets end 3.
    void Close(uint32_t index) { out_.values_[index].end = static_cast<uint32_t>(out_.values_.size()); }

    // The first character alone picks the reader. Whatever fits no other case is tried as "null",
    // so a stray x or ] ends as an unknown word.
    bool Value(int depth) {
        SkipSpace();
        if (pos_ >= text_.size()) return Fail("the text ends where a value should be");
        using Type = SnapshotJson::Type;
        const char c = text_[pos_];
        if (c == '{' || c == '[') return Container(c == '{', depth);
        if (c == '"') return String();
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        uint32_t index;
        if (c == 't' || c == 'f') {
            if (!Literal(c == 't' ? "true" : "false")) return false;
            index = Push(Type::Boolean);
            out_.values_[index].flag = c == 't';
        } else {
            if (!Literal("null")) return false;
            index = Push(Type::Null);
        }
        Close(index);
        return true;
    }

    // For {"a":[1,2]} the list is object 0, key 1, array 2, numbers 3 and 4. The object ends with
    // count 1 and the array with count 2, and both have end 5.
    bool Container(bool object, int depth) {
        // `depth` is the number of containers around this one, so 64 nested levels pass and the
        // 65th fails. This also bounds the recursion through Value.
        if (depth >= SnapshotJson::kMaxDepth) return Fail("nested too deep");
        const char close = object ? '}' : ']';
        const uint32_t index = Push(object ? SnapshotJson::Type::Object : SnapshotJson::Type::Array);
        ++pos_;
        SkipSpace();
        uint32_t count = 0;
        // An empty container is handled apart because the loop demands an item after each comma,
        // which is how [1,] and {"a":1,} are refused.
        if (pos_ < text_.size() && text_[pos_] == close) {
            ++pos_;
        } else {
            for (;;) {
                // A key is stored as an ordinary String value just before its own value, but only
                // the value is counted. Repeated keys are accepted here.
                if (object) {
                    SkipSpace();
                    if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a key");
                    if (!String()) return false;
                    SkipSpace();
                    if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("expected ':'");
                    ++pos_;
                }
                if (!Value(depth + 1)) return false;
                ++count;
                SkipSpace();
                if (pos_ >= text_.size()) return Fail("the text ends inside a container");
                if (text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (text_[pos_] != close) return Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
                ++pos_;
                break;
            }
        }
        // Looked up again by index, since the children's pushes may have moved the list.
        out_.values_[index].count = count;
        Close(index);
        return true;
    }

    // At least one digit is needed, so "1." and "1e" are refused by the caller.
    bool Digits() {
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    // JSON's number grammar exactly, then the nearest float.
    bool Number() {
        const size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        // A leading zero stands alone: "012" reads as 0 and the caller then objects to the 1.
        if (pos_ < text_.size() && text_[pos_] == '0') {
            ++pos_;
        } else if (!Digits()) {
            return Fail("a malformed number");
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!Digits()) return Fail("a malformed number");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!Digits()) return Fail("a malformed number");
        }
        float value = 0;
        const char* first = text_.data() + start;
        const auto [last, fault] = engine::FloatFromChars(first, text_.data() + pos_, value);
        // Overflow and underflow give the same error, so a double tells them apart by magnitude:
        // 1e39 becomes infinity, 1e-50 becomes zero. The copy gives strtod the terminating zero
        // that the view lacks.
        if (fault == std::errc::result_out_of_range) {
            // Too large for a float reads as infinite (and is refused by range checks); too small as zero.
            const bool huge =
                std::abs(std::strtod(std::string(first, text_.data() + pos_).c_str(), nullptr)) > 1;
            value = huge ? std::numeric_limits<float>::infinity() : 0.0f;
            // `value` holds only a magnitude here, so the sign is put back from the text: -1e39
            // ends as minus infinity.
            if (*first == '-') value = -value;
        } else if (fault != std::errc() || last != text_.data() + pos_) {
            return Fail("a malformed number");
        }
        const uint32_t index = Push(SnapshotJson::Type::Number);
        out_.values_[index].number = value;
        Close(index);
        return true;
    }

    // Reads exactly four hex digits into 0 to 0xFFFF, or gives -1 when the text is too short or a
    // character is no hex digit.
    int Hex4() {
        if (pos_ + 4 > text_.size()) return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= c - '0';
            else if (c >= 'a' && c <= 'f')
                code |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                code |= c - 'A' + 10;
            else
                return -1;
        }
        return code;
    }

    // Runs with the backslash already consumed, and appends the decoded character straight to the
    // shared text.
    bool Escape() {
        if (pos_ >= text_.size()) return Fail("the text ends inside a text value");
        const char c = text_[pos_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out_.text_ += c;
                return true;
            case 'b':
                out_.text_ += '\b';
                return true;
            case 'f':
                out_.text_ += '\f';
                return true;
            case 'n':
                out_.text_ += '\n';
                return true;
            case 'r':
                out_.text_ += '\r';
                return true;
            case 't':
                out_.text_ += '\t';
                return true;
            case 'u':
                break;
            default:
                return Fail("an unknown escape");
        }
        int code = Hex4();
        if (code < 0) return Fail("a malformed \\u escape");
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a lone low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") return Fail("a lone high surrogate");
            pos_ += 2;
            const int low = Hex4();
            // Also catches the -1 of a malformed second escape, as that is below 0xDC00.
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone high surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        engine::AppendUtf8(static_cast<char32_t>(code), out_.text_);
        return true;
    }

    // One character of UTF-8 that starts with `lead` (>= 0x80): the shortest form of a code point that is
    // not a surrogate, at most U+10FFFF.
    bool Utf8Sequence(unsigned char lead) {
        int more;
        uint32_t code;
        // 0x80 to 0xBF can only continue a character, 0xC0 and 0xC1 could only start an overlong
        // form, and leads above 0xF4 would pass U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, code = lead & 0x07u;
        } else {
            return Fail("a text value that is not UTF-8");
        }
        if (pos_ + size_t(more) > text_.size()) return Fail("a text value that is not UTF-8");
        for (int i = 0; i < more; ++i) {
            const auto next = static_cast<unsigned char>(text_[pos_ + size_t(i)]);
            if ((next & 0xC0) != 0x80) return Fail("a text value that is not UTF-8");
            code = (code << 6) | (next & 0x3Fu);
        }
        // Indexed by the number of following bytes: the smallest code point that needs that
        // length. E0 80 80 decodes to 0, below 0x800, and is refused; E2 82 AC gives 0x20AC and
        // passes.
        constexpr uint32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kShortest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return Fail("a text value that is not UTF-8");
        out_.text_ += static_cast<char>(lead);
        out_.text_.append(text_.substr(pos_, size_t(more)));
        pos_ += size_t(more);
        return true;
    }

    // A text value (or a key), escapes decoded.
    bool String() {
        ++pos_;  // the opening quote
        // An offset rather than a pointer, since the text buffer may move as it grows.
        const size_t begin = out_.text_.size();
        for (;;) {
            if (pos_ >= text_.size()) return Fail("the text ends inside a text value");
            const char c = text_[pos_++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a text value");
            if (c == '\\') {
                if (!Escape()) return false;
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                if (!Utf8Sequence(static_cast<unsigned char>(c))) return false;
            } else {
                out_.text_ += c;
            }
        }
        // Pushed only after the closing quote, which keeps document order because a text value has
        // no children.
        const uint32_t index = Push(SnapshotJson::Type::String);
        out_.values_[index].textBegin = static_cast<uint32_t>(begin);
        out_.values_[index].textLength = static_cast<uint32_t>(out_.text_.size() - begin);
        Close(index);
        return true;
    }

    std::string_view text_;
    SnapshotJson& out_;
    size_t pos_ = 0;
    std::string fault_;
};

std::optional<SnapshotJson> SnapshotJson::Parse(std::string_view text, std::string& error) {
    // Each value takes at least one byte of text and decoding never lengthens it, so under this
    // limit every index and offset fits in 32 bits.
    if (text.size() >= std::numeric_limits<uint32_t>::max() / 2) {
        error = "too long";
        return std::nullopt;
    }
    SnapshotJson json;
    SnapshotJsonParser parser(text, json);
    if (!parser.Document(error)) return std::nullopt;
    return json;
}

// Walks key by key, jumping over each value. In {"a":[1,2],"b":3} a search for "b" goes from key 1
// to value 2, then to key 5, and returns 6. With a repeated key the first wins; a value that is
// not an object gives none.
std::optional<uint32_t> SnapshotJson::Find(uint32_t index, std::string_view key) const {
    const Value& object = values_[index];
    if (object.type != Type::Object) return std::nullopt;
    uint32_t child = FirstChild(index);
    for (uint32_t i = 0; i < object.count; ++i) {
        const uint32_t value = Next(child);
        if (Text(child) == key) return value;
        child = Next(value);
    }
    return std::nullopt;
}

}  // namespace game
