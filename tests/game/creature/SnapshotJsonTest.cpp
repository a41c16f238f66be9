/*
 * Feeds short texts to SnapshotJson::Parse and compares the outcome both with a table and with
 * nlohmann::json, so a wrong table row fails as surely as a wrong parser. A refused text must also
 * leave an error that gives a byte position. The second test walks one parsed document by node
 * index: Find looks up keys in the root object, node 0, and FirstChild and Next step from sibling
 * to sibling until the container's end index.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "game/creature/SnapshotJson.h"

namespace game {
namespace {

// Builds balanced arrays, so that 3 gives [[[]]]. The depth must not be negative, as the cast to
// size_t would turn it into a huge length.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// What the snapshot reader accepts is JSON as the library the rest of the game uses reads it, but for
// numbers beyond a float (kept as infinite, for the range checks to refuse) and nesting beyond its limit.
TEST(SnapshotJson, AcceptsWhatJsonAcceptsAndNothingElse) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"a": [1, -2.5, 3e2, 0.0, -0], "b": {"c": true, "d": false, "e": null}, "f": ""})", true},
        {" \t\r\n[ ] ", true},
        {"{}", true},
        {"", false},
        {"   ", false},
        {"[1,]", false},
        {"{\"a\":1,}", false},
        {"[1] [2]", false},
        {"{\"a\" 1}", false},
        {"{a: 1}", false},
        {"[01]", false},
        {"[-]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[+1]", false},
        {"[tru]", false},
        {"[nul]", false},
        {"[\"tab\there\"]", false},
        {"[\"\\x\"]", false},
        {"[\"\\u12\"]", false},
        {"[\"\\ud800\"]", false},
        {"[\"\\udc00\"]", false},
        {"[\"\\ud800\\u0041\"]", false},
        {"[\"unterminated]", false},
        {"[1, 2", false},
        {"[\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"]", true},
        {"[\"\xbb\"]", false},
        {"[\"\xc3\"]", false},
        {"[\"\xc0\xaf\"]", false},
        {"[\"\xed\xa0\x80\"]", false},
        {"[\"\xf4\x90\x80\x80\"]", false},
        {Nested(SnapshotJson::kMaxDepth), true},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool accepted = SnapshotJson::Parse(c.text, error).has_value();
        EXPECT_EQ(accepted, c.accepted) << c.text << ": " << error;
        EXPECT_EQ(accepted, nlohmann::json::accept(c.text)) << c.text << " against the library";
        if (!accepted) {
            EXPECT_NE(error.find(" at byte "), std::string::npos) << error;
        }
    }
    // One level past the limit can't be a row of the table, because the library accepts it and the
    // comparison with the library would fail.
    std::string error;
    EXPECT_FALSE(SnapshotJson::Parse(Nested(SnapshotJson::kMaxDepth + 1), error));
    EXPECT_NE(error.find("nested too deep"), std::string::npos);
}

TEST(SnapshotJson, ReadsTextNumbersAndKeysAsWritten) {
    std::string error;
    // A float ends near 3.4e38 and its smallest positive value is about 1.4e-45, so 1e39 becomes
    // infinite and 1e-60 becomes zero. The last two escapes in the name are one surrogate pair and
    // come out as a single four-byte UTF-8 character.
    const auto json = SnapshotJson::Parse(
        R"({"name": "a\"b\\c\/d\n\u00e9\ud83d\ude00", "big": 1e39, "tiny": 1e-60, "x": 0.1, "x": 2, "list": [1, [2], 3]})",
        error);
    ASSERT_TRUE(json) << error;
    const auto name = json->Find(0, "name");
    ASSERT_TRUE(name);
    EXPECT_EQ(json->Text(*name), "a\"b\\c/d\n\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_TRUE(std::isinf(json->at(*json->Find(0, "big")).number));
    EXPECT_EQ(json->at(*json->Find(0, "tiny")).number, 0.0f);
    EXPECT_EQ(json->at(*json->Find(0, "x")).number, 0.1f) << "the first of two equal keys";
    EXPECT_FALSE(json->Find(0, "missing"));
    const uint32_t list = *json->Find(0, "list");
    ASSERT_EQ(json->at(list).count, 3u);
    uint32_t item = SnapshotJson::FirstChild(list);
    EXPECT_EQ(json->at(item).number, 1.0f);
    item = json->Next(item);
    EXPECT_EQ(json->at(item).type, SnapshotJson::Type::Array);
    item = json->Next(item);
    EXPECT_EQ(json->at(item).number, 3.0f) << "the next sibling skips the nested array";
    // Stepping past the last item gives the list's own end index, which is how a loop over
    // siblings knows where to stop.
    EXPECT_EQ(json->Next(item), json->at(list).end);
}

}  // namespace
}  // namespace game
