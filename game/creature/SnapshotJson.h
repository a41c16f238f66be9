#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A strict JSON reader for creature snapshots, kept flat: every value of the text in document order in one
// list, a container followed by its children (an object's children alternate key and value). A snapshot
// is thousands of small numbers, and a tree of allocated values cost several times the writing itself.
// Numbers are read as 32-bit floats, the snapshot's own type; text must be UTF-8, as JSON's is.
class SnapshotJson {
public:
    enum class Type : uint8_t { Null, Boolean, Number, String, Array, Object };

    struct Value {
        Type type = Type::Null;
        bool flag = false;       // a Boolean's value
        uint32_t count = 0;      // an Array's elements or an Object's members
        uint32_t end = 0;        // index past the value and everything in it
        float number = 0;        // a Number's value (infinite when it does not fit a float)
        uint32_t textBegin = 0;  // a String's (or a key's) UTF-8 bytes in `text`
        uint32_t textLength = 0;
    };

    static constexpr int kMaxDepth = 64;  // nested arrays and objects

    // None, with the fault and its byte offset in `error`, for a text that is not one JSON value.
    [[nodiscard]] static std::optional<SnapshotJson> Parse(std::string_view text, std::string& error);

    const Value& at(uint32_t index) const { return values_[index]; }
    std::string_view Text(uint32_t index) const {
        return {text_.data() + values_[index].textBegin, values_[index].textLength};
    }
    // The value of `key` in the object at `index`, or none.
    std::optional<uint32_t> Find(uint32_t index, std::string_view key) const;
    // The first child of the container at `index`; each next one is at the end of the one before.
    static uint32_t FirstChild(uint32_t index) { return index + 1; }
    uint32_t Next(uint32_t child) const { return values_[child].end; }

private:
    std::vector<Value> values_;
    std::string text_;  // the strings' decoded bytes
    friend class SnapshotJsonParser;
};

}  // namespace game
