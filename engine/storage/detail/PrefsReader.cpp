/*
 * Turns JSON text into three typed maps plus a list of problems, in one pass over the parser's
 * events. Names set the current section or key, a scalar becomes a pending entry, and the next key
 * or the section's closing brace commits it to its map. Bad entries are reported and passed over
 * while parsing goes on; bad JSON or a root that is not an object stops it. The reader carries
 * state from one event to the next, so it serves a single parse, with Finish called afterwards.
 */
#include "engine/storage/detail/PrefsReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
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

    // A new key proves that the value before it was read whole, so that entry is committed first.
    // Names inside a skipped value are ignored, which leaves the current section and key names
    // intact.
    bool key(string_t& name) override {
        if (skipping_ > 0) return true;
        if (depth_ == 1) {
            sectionName_ = name;
        } else if (depth_ == 2) {
            Commit();
            key_ = name;
        }
        return true;
    }

    // Leaves the pending entry uncommitted: `{"ints":{"a":1,"b":12` keeps a and loses b, since 12
    // might have been the start of 123. Returning false ends the parse.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        out_.wellFormed = false;
        out_.problems.push_back("the file is cut short or not valid JSON at byte " +
                                std::to_string(position) + "; what follows is lost");
        return false;
    }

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

    // Sends a scalar to the handler of the open section. An empty `kind` means the variant itself
    // tells text from number. At depth 1, where a section should open, a scalar is reported and
    // parsing goes on.
    bool Scalar(const char* kind, Value value, std::optional<int64_t> asSigned = std::nullopt,
                std::optional<uint64_t> asUnsigned = std::nullopt) {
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
    // Goes no higher than 2, since deeper values are counted in skipping_ instead.
    int depth_ = 0;
    int64_t skipping_ = 0;  // nesting levels still open inside a skipped value
    bool rootSeen_ = false;
    // Set when a section opens and read at depth 2, so the initial value is never used.
    Section section_ = Section::Ints;
    std::string sectionName_;
    std::string key_;
    std::optional<Pending> pending_;
};

}  // namespace

// The parser's result is not needed, because the events have already recorded failures in
// `contents`. Text after the root object counts as damage, though the entries read before it stay.
PrefsContents ReadPrefs(std::string_view text) {
    PrefsContents contents;
    Reader reader(contents);
    Json::sax_parse(text.begin(), text.end(), &reader);
    reader.Finish();
    return contents;
}

}  // namespace engine::detail
