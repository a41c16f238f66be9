/*
 * Turns a creature snapshot into JSON text and back. Writing appends to one string, with the
 * writer of each record calling those of the records inside it. Reading checks the length, parses
 * the whole text into values addressed by number, then walks them record by record and tests each
 * value against its type and limits. Writer and reader agree only through their key names: every
 * key written here is also demanded on reading, so the two have to change together. The first
 * fault ends the reading and comes back as a message.
 */
#include "game/creature/SerializableCharacter.h"

#include "engine/core/FloatText.h"
#include "game/creature/SnapshotJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace game {
namespace {

// ---- Writing ----
// Straight into the text, in the records' key order: a creature's thousands of points would otherwise
// each become a few JSON values first. A float is written in the fewest digits that read back as the same
// float, always with a point or an exponent so that it reads back as a number with a fraction (-0.0 stays
// -0.0); a value that is not finite, which no snapshot reads, is written as null.

struct Writer {
    std::string out;

    Writer& Raw(std::string_view text) {
        out += text;
        return *this;
    }
    Writer& Key(std::string_view key) {
        // The last character written decides the comma: none right after an opening brace, one
        // after a value. An object therefore has to be opened with Raw before its first Key, and
        // out must not be empty. The key is not escaped, so it has to be a plain name.
        if (out.back() != '{') out += ',';
        out += '"';
        out += key;
        out += "\":";
        return *this;
    }
    Writer& Number(float value) {
        if (!std::isfinite(value)) return Raw("null");
        char digits[32];
        const auto [end, fault] = engine::FloatToChars(digits, digits + sizeof digits, value);
        const std::string_view text(digits, fault == std::errc() ? size_t(end - digits) : 0);
        out += text;
        // A whole number has neither mark, so 2 becomes 2.0; text that already holds a point or an
        // exponent stays as it is.
        if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
        return *this;
    }
    Writer& Flag(bool value) { return Raw(value ? "true" : "false"); }
    // Names come from the game's own objects but a snapshot may be hand-edited: bytes that are not UTF-8
    // are written as the replacement character instead of failing the save.
    Writer& Text(const std::string& value) {
        // dump supplies the surrounding quotes and the escapes, and the indent of -1 keeps it on
        // one line.
        return Raw(nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    Writer& Vector(engine::Vector3 v) {
        out += '[';
        Number(v.x).Raw(",").Number(v.y).Raw(",").Number(v.z);
        out += ']';
        return *this;
    }
    // Commas go by position, since the item writers add none of their own: three items get two
    // commas, and an empty list becomes [].
    template <class T, class Item>
    Writer& List(const std::vector<T>& items, Item item) {
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out += ',';
            item(items[i]);
        }
        out += ']';
        return *this;
    }

    // The Write overloads are picked by record type. Each writes one complete object with its
    // braces, so records nest by plain calls.
    Writer& Write(const SerializableTransform& t) {
        Raw("{").Key("transformPosition").Vector(t.transformPosition);
        Key("transformRotation").Vector(t.transformRotation);
        return Key("transformScale").Vector(t.transformScale).Raw("}");
    }
    Writer& Write(const SerializableBoxCollider& box) {
        return Raw("{").Key("center").Vector(box.center).Key("size").Vector(box.size).Raw("}");
    }
    Writer& Write(const SerializableTube& tube) {
        Raw("{").Key("points").List(tube.points, [this](engine::Vector3 p) { Vector(p); });
        return Key("radius").Number(tube.radius).Raw("}");
    }
    Writer& Write(const SerializableMeshRenderer& renderer) {
        return Raw("{").Key("materialName").Text(renderer.materialName).Raw("}");
    }
    Writer& Write(const SerializableBodyPart& part) {
        Raw("{").Key("parentName").Text(part.parentName).Key("selfName").Text(part.selfName);
        Key("serializableTransform").Write(part.serializableTransform);
        Key("serializableTube").Write(part.serializableTube);
        return Key("serializableMeshRenderer").Write(part.serializableMeshRenderer).Raw("}");
    }
    Writer& Write(const SerializableWeaponPart& part) {
        Raw("{").Key("serializableTransform").Write(part.serializableTransform);
        Key("serializableTube").Write(part.serializableTube);
        return Key("serializableMeshRenderer").Write(part.serializableMeshRenderer).Raw("}");
    }
    Writer& Write(const SerializableWeapon& weapon) {
        // The other fields are written even when this is false, because the reader requires them
        // all.
        Raw("{").Key("hasWeapon").Flag(weapon.hasWeapon);
        Key("parentName").Text(weapon.parentName).Key("selfName").Text(weapon.selfName);
        Key("serializableTransform").Write(weapon.serializableTransform);
        Key("current3DWeaponIsParent").Flag(weapon.current3DWeaponIsParent);
        Key("current3DWeapon").Text(weapon.current3DWeapon);
        Key("current3DWeaponTransform").Write(weapon.current3DWeaponTransform);
        Key("weaponParts").List(weapon.weaponParts, [this](const SerializableWeaponPart& p) { Write(p); });
        return Raw("}");
    }
    Writer& Write(const SerializableCharacter& character) {
        Raw("{").Key("serializableTransform").Write(character.serializableTransform);
        Key("serializableBoxCollider").Write(character.serializableBoxCollider);
        Key("characterMovementCollider").Write(character.characterMovementCollider);
        Key("serializableBodyParts")
            .List(character.serializableBodyParts, [this](const SerializableBodyPart& p) { Write(p); });
        return Key("serializableWeapon").Write(character.serializableWeapon).Raw("}");
    }
};

// ---- Reading ----
// Each reader checks one value against the limits; the first fault ends the reading and names the key at
// fault. Where a value sits is kept as a chain of keys and indices on the stack and only spelt out for
// the fault: spelling it for each of a creature's thousands of numbers cost more than the parse.

struct Path {
    // Points at a Path further up the call stack, so a Path made by At may be handed down to calls
    // but not kept after its parent is gone.
    const Path* parent = nullptr;
    std::string_view key;  // empty for an index
    size_t index = 0;

    Path At(std::string_view child) const { return {this, child, 0}; }
    Path At(size_t child) const { return {this, {}, child}; }
    // Recurses up to the root, which gives just its name, then adds one piece per level on the way
    // back. A bad x in the thirteenth point of the first body part is spelt
    // snapshot.serializableBodyParts[0].serializableTube.points[12][0].
    std::string Spelt() const {
        if (!parent) return std::string(key);
        const std::string head = parent->Spelt();
        return key.empty() ? head + "[" + std::to_string(index) + "]" : head + "." + std::string(key);
    }
};

struct Reader {
    using C = SerializableCharacter;
    // Only a reference: the parsed values have to outlive the reader.
    const SnapshotJson& json;
    std::string error;
    // Running total over body and weapon tubes together. It is not reset, so one Reader serves one
    // snapshot.
    size_t pointsInAll = 0;

    // Returns false so that a check can report and leave in one statement. A later message does
    // not replace the first, and its path is not even spelt.
    bool Fail(const Path& where, const std::string& what) {
        if (error.empty()) error = where.Spelt() + ": " + what;
        return false;
    }

    bool Is(uint32_t value, SnapshotJson::Type type) const { return json.at(value).type == type; }
    uint32_t Size(uint32_t value) const { return json.at(value).count; }

    // Tests here that the value is an object, so the record readers need no test of their own.
    // Keys that no reader asks for are not reported.
    std::optional<uint32_t> Key(uint32_t object, const char* key, const Path& where) {
        if (!Is(object, SnapshotJson::Type::Object)) {
            Fail(where, "expected an object");
            return std::nullopt;
        }
        const std::optional<uint32_t> found = json.Find(object, key);
        if (!found) Fail(where.At(key), "missing");
        return found;
    }

    bool Number(uint32_t value, const Path& where, float& out, float limit) {
        if (!Is(value, SnapshotJson::Type::Number)) return Fail(where, "expected a number");
        out = json.at(value).number;
        // The finite test is needed beside the limit, because a NaN compares false with any limit.
        // out is already overwritten when this fails; FromJson then drops the whole character.
        if (!std::isfinite(out) || std::abs(out) > limit) return Fail(where, "out of range");
        return true;
    }

    bool Vector(uint32_t value, const Path& where, engine::Vector3& out, float limit) {
        if (!Is(value, SnapshotJson::Type::Array) || Size(value) != 3)
            return Fail(where, "expected an array of 3 numbers");
        // Elements are reached by stepping from one to the next, not by index. Next also runs once
        // on the last number, before the loop test ends the walk.
        uint32_t item = SnapshotJson::FirstChild(value);
        for (size_t i = 0; i < 3; ++i, item = json.Next(item))
            if (!Number(item, where.At(i), out[int(i)], limit)) return false;
        return true;
    }

    bool Read(uint32_t value, const Path& where, std::string& out) {
        if (!Is(value, SnapshotJson::Type::String)) return Fail(where, "expected a text");
        out = json.Text(value);
        // The limit counts bytes, so a letter that takes two bytes in UTF-8 counts twice; a name
        // of exactly kMaxNameLength passes.
        if (out.size() > C::kMaxNameLength) return Fail(where, "too long");
        return true;
    }

    bool Read(uint32_t value, const Path& where, bool& out) {
        // Nothing is converted: 0, 1 or a quoted "true" is refused.
        if (!Is(value, SnapshotJson::Type::Boolean)) return Fail(where, "expected true or false");
        out = json.at(value).flag;
        return true;
    }

    // The key of `object` read into `out`, by `read` or by the reader of its type.
    template <class T, class Read>
    bool Field(uint32_t object, const char* key, const Path& where, T& out, Read read) {
        // A missing key ends the test at value, so an empty optional is not dereferenced. The Path
        // built for the call lives until read returns, which covers all the Paths chained below
        // it.
        const std::optional<uint32_t> value = Key(object, key, where);
        return value && read(*value, where.At(key), out);
    }
    template <class T>
    bool Field(uint32_t object, const char* key, const Path& where, T& out) {
        const std::optional<uint32_t> value = Key(object, key, where);
        // The type of out picks the Read overload. It binds as a non-const reference, so nothing
        // is converted on the way, and a field type without a reader does not compile.
        return value && Read(*value, where.At(key), out);
    }

    bool Read(uint32_t value, const Path& where, SerializableTransform& out) {
        auto coordinate = [this](uint32_t v, const Path& w, engine::Vector3& o) {
            return Vector(v, w, o, C::kMaxCoordinate);
        };
        // Compared without the sign, so a negative, mirroring scale passes if it is far enough
        // from zero.
        auto scale = [this](uint32_t v, const Path& w, engine::Vector3& o) {
            if (!Vector(v, w, o, C::kMaxScale)) return false;
            for (int i = 0; i < 3; ++i)
                if (std::abs(o[i]) < C::kMinScale) return Fail(w, "a scale too near zero");
            return true;
        };
        return Field(value, "transformPosition", where, out.transformPosition, coordinate) &&
               Field(value, "transformRotation", where, out.transformRotation, coordinate) &&
               Field(value, "transformScale", where, out.transformScale, scale);
    }

    bool Read(uint32_t value, const Path& where, SerializableBoxCollider& out) {
        auto vector = [this](uint32_t v, const Path& w, engine::Vector3& o) {
            return Vector(v, w, o, C::kMaxCoordinate);
        };
        // Zero passes, so a box may be flat.
        auto size = [this](uint32_t v, const Path& w, engine::Vector3& o) {
            if (!Vector(v, w, o, C::kMaxCoordinate)) return false;
            for (int i = 0; i < 3; ++i)
                if (o[i] < 0) return Fail(w, "a negative size");
            return true;
        };
        return Field(value, "center", where, out.center, vector) &&
               Field(value, "size", where, out.size, size);
    }

    bool Read(uint32_t value, const Path& where, SerializableTube& out) {
        // Both limits are tested before the resize, so an oversized list allocates nothing here.
        // The total runs across tubes: 300 points in one and 200 in the next bring pointsInAll to
        // 500, and the fault names the tube that went over. An empty list passes.
        auto points = [this](uint32_t v, const Path& w, std::vector<engine::Vector3>& o) {
            if (!Is(v, SnapshotJson::Type::Array)) return Fail(w, "expected an array");
            if (Size(v) > C::kMaxPointsPerTube)
                return Fail(w, "more than " + std::to_string(C::kMaxPointsPerTube) + " points");
            pointsInAll += Size(v);
            if (pointsInAll > C::kMaxPointsInAll)
                return Fail(w, "more than " + std::to_string(C::kMaxPointsInAll) + " points in all");
            o.resize(Size(v));
            uint32_t item = SnapshotJson::FirstChild(v);
            for (size_t i = 0; i < o.size(); ++i, item = json.Next(item))
                if (!Vector(item, w.At(i), o[i], C::kMaxCoordinate)) return false;
            return true;
        };
        auto radius = [this](uint32_t v, const Path& w, float& o) {
            if (!Number(v, w, o, C::kMaxRadius)) return false;
            return o > 0 || Fail(w, "not above zero");
        };
        return Field(value, "points", where, out.points, points) &&
               Field(value, "radius", where, out.radius, radius);
    }

    bool Read(uint32_t value, const Path& where, SerializableMeshRenderer& out) {
        return Field(value, "materialName", where, out.materialName);
    }

    // Each field is found by its key, so the order in the text does not matter; the order here
    // only decides which of several faults is reported.
    bool Read(uint32_t value, const Path& where, SerializableBodyPart& out) {
        return Field(value, "parentName", where, out.parentName) &&
               Field(value, "selfName", where, out.selfName) &&
               Field(value, "serializableTransform", where, out.serializableTransform) &&
               Field(value, "serializableTube", where, out.serializableTube) &&
               Field(value, "serializableMeshRenderer", where, out.serializableMeshRenderer);
    }

    bool Read(uint32_t value, const Path& where, SerializableWeaponPart& out) {
        return Field(value, "serializableTransform", where, out.serializableTransform) &&
               Field(value, "serializableTube", where, out.serializableTube) &&
               Field(value, "serializableMeshRenderer", where, out.serializableMeshRenderer);
    }

    // Reads the body parts and the weapon parts, with kMaxParts applied to each list separately. A
    // bad entry fails the whole list; it is not skipped.
    template <class T>
    bool Read(uint32_t value, const Path& where, std::vector<T>& out) {
        if (!Is(value, SnapshotJson::Type::Array)) return Fail(where, "expected an array");
        if (Size(value) > C::kMaxParts)
            return Fail(where, "more than " + std::to_string(C::kMaxParts) + " entries");
        out.resize(Size(value));
        uint32_t item = SnapshotJson::FirstChild(value);
        for (size_t i = 0; i < out.size(); ++i, item = json.Next(item))
            if (!Read(item, where.At(i), out[i])) return false;
        return true;
    }

    bool Read(uint32_t value, const Path& where, SerializableWeapon& out) {
        return Field(value, "hasWeapon", where, out.hasWeapon) &&
               Field(value, "parentName", where, out.parentName) &&
               Field(value, "selfName", where, out.selfName) &&
               Field(value, "serializableTransform", where, out.serializableTransform) &&
               Field(value, "current3DWeaponIsParent", where, out.current3DWeaponIsParent) &&
               Field(value, "current3DWeapon", where, out.current3DWeapon) &&
               Field(value, "current3DWeaponTransform", where, out.current3DWeaponTransform) &&
               Field(value, "weaponParts", where, out.weaponParts);
    }

    // Body parts are read before the weapon, so their points count against the total first.
    bool Read(uint32_t value, const Path& where, SerializableCharacter& out) {
        return Field(value, "serializableTransform", where, out.serializableTransform) &&
               Field(value, "serializableBoxCollider", where, out.serializableBoxCollider) &&
               Field(value, "characterMovementCollider", where, out.characterMovementCollider) &&
               Field(value, "serializableBodyParts", where, out.serializableBodyParts) &&
               Field(value, "serializableWeapon", where, out.serializableWeapon);
    }
};

}  // namespace

std::string SerializableCharacter::ToJson() const {
    Writer writer;
    // About 35 bytes a point: one allocation for most creatures.
    size_t points = 0;
    for (const SerializableBodyPart& part : serializableBodyParts)
        points += part.serializableTube.points.size();
    // Ten body parts of 50 points each reserve 1024 + 4000 + 20000 = 25024 bytes. Weapon strokes
    // are left out of the estimate, and the string grows if they need more.
    writer.out.reserve(1024 + 400 * serializableBodyParts.size() + 40 * points);
    // Write returns a reference to the local writer, so without the move the whole text would be
    // copied.
    return std::move(writer.Write(*this).out);
}

std::optional<SerializableCharacter> SerializableCharacter::FromJson(std::string_view text,
                                                                     std::string& error) {
    // Tested before parsing, so the length of the text bounds the work that follows.
    if (text.size() > kMaxTextBytes) {
        error = "longer than " + std::to_string(kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    std::optional<SnapshotJson> json = SnapshotJson::Parse(text, error);
    if (!json) {
        error = "not JSON: " + error;
        return std::nullopt;
    }
    Reader reader{*json, {}};
    SerializableCharacter character;
    // Value 0 is the root. The character is filled in as the reading goes, so after a fault it is
    // only partly set and is dropped, not returned.
    if (!reader.Read(0, Path{nullptr, "snapshot"}, character)) {
        error = reader.error;
        return std::nullopt;
    }
    return character;
}

}  // namespace game
