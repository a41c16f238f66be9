#include "engine/storage/detail/PrefsReader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine::detail {
namespace {

using Json = nlohmann::json;

enum class Section { Ints, Floats, Strings };

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Fifteen digits keep a large number readable in a problem: 3000000000 prints in full, where the
// stream's default of six would give 3e+09.
std::string Number(double value) {
    std::ostringstream out;
    out.precision(15);
    out << value;
    return out.str();
}

// Builds the store from the parser's events (nlohmann's SAX parser keeps its own nesting on the heap).
// Depth 0 is outside the root object, 1 inside it (section names), 2 inside a section (entries). Anything
// nested deeper is skipped by counting, never built. An entry is kept only once the token after it has
// been read, so a file cut short inside a value never yields a shortened number.
class Reader final : public nlohmann::json_sax<Json> {
public:
    explicit Reader(PrefsContents& out) : out_(out) {}

    // Kinds that no section accepts carry an empty variant and their own name, which ends up in
    // the problem's wording.
    bool null() override { return Scalar("null", std::monostate{}); }
    bool boolean(bool) override { return Scalar("true or false", std::monostate{}); }
    // The parser sends negative whole numbers here and the others to number_unsigned. The integer
    // travels beside its double because a double cannot hold every 64-bit value exactly, so range
    // checks use the integer.
    bool number_integer(number_integer_t value) override {
        return Scalar("", static_cast<double>(value), value);
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar("", static_cast<double>(value), std::nullopt, value);
    }
    bool number_float(number_float_t value, const string_t&) override { return Scalar("", value); }
    bool string(string_t& value) override { return Scalar("", value); }
    bool binary(binary_t&) override { return Scalar("binary data", std::monostate{}); }

    bool start_object(std::size_t) override { return StartNested(true); }
    bool start_array(std::size_t) override { return StartNested(false); }
    bool end_object() override { return EndNested(); }
    bool end_array() override { return EndNested(); }

    bool key(string_t& name) override {
        if (depth_ == 2) ++events_;
        if (skipping_ > 0) return true;
        if (depth_ == 1) {
            sectionName_ = name;
        } else if (depth_ == 2) {
            Commit();
            key_ = name;
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        out_.wellFormed = false;
        errorAt_ = position;
        return false;
    }

    // Where the last parse stopped on damage (counted in the characters it was given), if it did.
    std::optional<size_t> errorAt() const { return errorAt_; }
    bool eventsSinceResume() const { return events_ > 0; }

    // What to parse before the text after damage so that it reads as the same place in the file: inside the
    // section of the entry that was damaged, or inside the root object. Empty when there is no such place
    // (the root object had not begun or was over). The entry in progress is kept only when it was whole.
    std::string ResumePrefix(bool keepPending) {
        if (keepPending) Commit();
        pending_.reset();
        skipping_ = 0;
        errorAt_.reset();
        events_ = 0;
        const int depth = depth_;
        depth_ = 0;
        if (depth == 1) return "{";
        if (depth == 2) return "{" + Quoted(SectionLabel()) + ":{";
        return "";
    }
    bool pendingIsText() const { return pending_ && std::holds_alternative<std::string>(pending_->value); }

    // Adds its problem only if no earlier event has marked the text as malformed, so one failure
    // is not listed twice.
    void Finish() {
        if (!rootSeen_ && out_.wellFormed) {
            out_.wellFormed = false;
            out_.problems.push_back("the file holds no JSON object");
        }
    }

private:
    using Value = std::variant<std::monostate, double, std::string>;

    // An entry already converted to its section's type; the alternative it holds picks the map in
    // Commit.
    struct Pending {
        std::string key;
        std::variant<int32_t, float, std::string> value;
    };

    const char* SectionLabel() const {
        switch (section_) {
            case Section::Ints:
                return "ints";
            case Section::Floats:
                return "floats";
            default:
                return "strings";
        }
    }
    std::string EntryName() const { return Quoted(key_) + " in " + Quoted(SectionLabel()); }

    bool Scalar(const char* kind, Value value, std::optional<int64_t> asSigned = std::nullopt,
                std::optional<uint64_t> asUnsigned = std::nullopt) {
        ++events_;
        if (skipping_ > 0) return true;
        if (depth_ == 0) return NotAnObject();
        if (depth_ == 1) {
            out_.problems.push_back("the " + Quoted(sectionName_) + " section is not an object");
            return true;
        }
        const std::string kindText = *kind                                        ? kind
                                     : std::holds_alternative<std::string>(value) ? "text"
                                                                                  : "a number";
        switch (section_) {
            case Section::Ints:
                return IntEntry(kindText, value, asSigned, asUnsigned);
            case Section::Floats:
                return FloatEntry(kindText, value);
            case Section::Strings:
                return StringEntry(kindText, value);
        }
        return true;
    }

    // Takes the exact integer if there is one and the double otherwise, then checks whether the
    // kept value equals what was written. 5.0 becomes 5 with no problem; 2.7 becomes 2 and
    // 3000000000 becomes 2147483647, both with a problem.
    bool IntEntry(const std::string& kind, const Value& value, std::optional<int64_t> asSigned,
                  std::optional<uint64_t> asUnsigned) {
        const double* number = std::get_if<double>(&value);
        if (!number) return Unreadable(kind, "a whole number");
        constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
        constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
        int32_t kept = 0;
        bool exact = true;
        if (asSigned) {
            kept = static_cast<int32_t>(std::clamp(*asSigned, kMin, kMax));
            exact = kept == *asSigned;
        } else if (asUnsigned) {
            // Compared as unsigned, since a value above the signed 64-bit range would turn
            // negative if converted first.
            kept = *asUnsigned > static_cast<uint64_t>(kMax) ? static_cast<int32_t>(kMax)
                                                             : static_cast<int32_t>(*asUnsigned);
            exact = static_cast<uint64_t>(kept) == *asUnsigned;
        } else {
            // A float written where a whole number belongs: toward zero, within the range.
            const double clamped = std::clamp(std::trunc(*number), double(kMin), double(kMax));
            // Clamping has to come before this cast, because converting a double outside the
            // int32_t range is undefined behaviour.
            kept = static_cast<int32_t>(clamped);
            exact = clamped == *number;
        }
        if (!exact)
            out_.problems.push_back(EntryName() + " = " + Number(*number) +
                                    " is not a 32-bit whole number; kept as " + std::to_string(kept));
        pending_ = Pending{key_, kept};
        return true;
    }

    bool FloatEntry(const std::string& kind, const Value& value) {
        const double* number = std::get_if<double>(&value);
        if (!number) return Unreadable(kind, "a number");
        constexpr double kMax = std::numeric_limits<float>::max();
        // Clamped while still a double, so 1e39 becomes the largest float. Ordinary rounding, as
        // of 0.1, is not counted as a change.
        const double clamped = std::clamp(*number, -kMax, kMax);  // the text cannot spell NaN
        if (clamped != *number)
            out_.problems.push_back(EntryName() + " = " + Number(*number) +
                                    " is beyond the float range; kept as " + Number(clamped));
        pending_ = Pending{key_, static_cast<float>(clamped)};
        return true;
    }

    bool StringEntry(const std::string& kind, Value& value) {
        std::string* text = std::get_if<std::string>(&value);
        if (!text) return Unreadable(kind, "text");
        pending_ = Pending{key_, std::move(*text)};
        return true;
    }

    // Leaves pending_ empty, as the key event did, so nothing is committed for this entry;
    // returning true lets the parse go on.
    bool Unreadable(const std::string& found, const char* expected) {
        out_.problems.push_back(EntryName() + " is " + found + ", not " + expected + "; dropped");
        return true;
    }

    bool NotAnObject() {
        out_.wellFormed = false;
        out_.problems.push_back("the file holds no JSON object");
        return false;
    }

    // Opens the root or a known section, or else starts skipping. depth_ stays put during a skip,
    // so the matching close restores the state as it was. For `[1,[2]]` under an entry, skipping_
    // goes 1, 2, 1, 0.
    bool StartNested(bool object) {
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        if (depth_ == 0) {
            if (!object) return NotAnObject();
            rootSeen_ = true;
            depth_ = 1;
            return true;
        }
        if (depth_ == 1) {
            // Stays empty for an unknown name, which tells the two problems below apart: a known
            // section written as a list, or a name the store does not have.
            std::optional<Section> known;
            if (sectionName_ == "ints") known = Section::Ints;
            if (sectionName_ == "floats") known = Section::Floats;
            if (sectionName_ == "strings") known = Section::Strings;
            if (object && known) {
                section_ = *known;
                depth_ = 2;
                return true;
            }
            out_.problems.push_back(known ? "the " + Quoted(sectionName_) + " section is not an object"
                                          : "the unknown section " + Quoted(sectionName_) + " is dropped");
            skipping_ = 1;
            return true;
        }
        // A value nested under an entry: no type of the store holds one.
        out_.problems.push_back(EntryName() + " is " + (object ? "an object" : "a list") +
                                ", not a single value; dropped");
        skipping_ = 1;
        return true;
    }

    bool EndNested() {
        if (skipping_ > 0) {
            --skipping_;
            return true;
        }
        // No key follows a section's last entry, so the closing brace has to commit it.
        if (depth_ == 2) Commit();
        --depth_;
        return true;
    }

    // Moves the pending entry into the map of its type. A repeated key takes the later value, but
    // a later value that was dropped leaves the earlier one: `"a":1,"a":null` keeps 1.
    void Commit() {
        if (!pending_) return;
        Pending& entry = *pending_;
        if (auto* i = std::get_if<int32_t>(&entry.value))
            out_.ints.insert_or_assign(std::move(entry.key), *i);
        if (auto* f = std::get_if<float>(&entry.value))
            out_.floats.insert_or_assign(std::move(entry.key), *f);
        if (auto* t = std::get_if<std::string>(&entry.value))
            out_.strings.insert_or_assign(std::move(entry.key), std::move(*t));
        pending_.reset();
    }

    PrefsContents& out_;
    int depth_ = 0;
    int64_t skipping_ = 0;  // nesting levels still open inside a skipped value
    bool rootSeen_ = false;
    Section section_ = Section::Ints;
    std::string sectionName_;
    std::string key_;
    std::optional<Pending> pending_;
    std::optional<size_t> errorAt_;
    size_t events_ = 0;  // entries met since the last resume (a resume's prefix holds none)
};

// The text to parse after damage: a short prefix, then the rest of the file, without copying the rest.
class Chained {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Chained() = default;
    Chained(std::string_view first, std::string_view second, size_t at) : a_(first), b_(second), at_(at) {}
    const char& operator*() const { return at_ < a_.size() ? a_[at_] : b_[at_ - a_.size()]; }
    Chained& operator++() {
        ++at_;
        return *this;
    }
    Chained operator++(int) {
        Chained before = *this;
        ++at_;
        return before;
    }
    bool operator==(const Chained& other) const { return at_ == other.at_; }
    bool operator!=(const Chained& other) const { return at_ != other.at_; }

private:
    std::string_view a_, b_;
    size_t at_ = 0;
};

// Where reading may start again after damage at `at`: just after the next line break or comma.
size_t NextEntryStart(std::string_view text, size_t at) {
    const size_t next = text.find_first_of("\n,", at);
    return next == std::string_view::npos ? text.size() : next + 1;
}

// Whether the number read before damage at `at` was followed by its comma, so it is whole: the last comma
// comes after the last colon.
bool FollowedByComma(std::string_view text, size_t at) {
    const std::string_view before = text.substr(0, at);
    const size_t comma = before.rfind(','), colon = before.rfind(':');
    return comma != std::string_view::npos && (colon == std::string_view::npos || comma > colon);
}

}  // namespace

PrefsContents ReadPrefs(std::string_view text) {
    PrefsContents contents;
    Reader reader(contents);
    Json::sax_parse(text.begin(), text.end(), &reader);
    // Damage costs the entry it hits: reading starts again at the next entry, in the same section.
    size_t offset = 0;  // where in `text` the last parse began, past its prefix
    size_t prefixSize = 0;
    std::optional<size_t> damagedAt;  // the first byte of the damage being skipped
    while (const std::optional<size_t> stop = reader.errorAt()) {
        const size_t read = *stop > prefixSize ? *stop - prefixSize : 0;
        const size_t at = std::min(offset + (read > 0 ? read - 1 : 0), text.size());
        // Damage that stops a resumed parse before its first entry is still the damage skipped before.
        const bool newDamage = !damagedAt || reader.eventsSinceResume();
        if (newDamage) damagedAt = at;
        const bool keep = reader.pendingIsText() || FollowedByComma(text, at);
        const size_t next = NextEntryStart(text, at + 1);
        const std::string prefix = reader.ResumePrefix(keep);
        if (prefix.empty() || next >= text.size()) {
            contents.problems.push_back("the file is cut short or not valid JSON at byte " +
                                        std::to_string(*damagedAt) + "; what follows is lost");
            break;
        }
        if (newDamage)
            contents.problems.push_back("the file is damaged at byte " + std::to_string(*damagedAt) +
                                        "; read on from the next entry");
        offset = next;
        prefixSize = prefix.size();
        const std::string_view rest = text.substr(next);
        Json::sax_parse(Chained(prefix, rest, 0), Chained(prefix, rest, prefix.size() + rest.size()),
                        &reader);
    }
    reader.Finish();
    return contents;
}

}  // namespace engine::detail
