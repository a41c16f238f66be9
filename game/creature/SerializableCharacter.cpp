#include "game/creature/SerializableCharacter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace game {
namespace {

// Keys in the records' order, and numbers as 32-bit floats: a float is written in the fewest digits that
// read back as the same float, so writing what was read gives the same text.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// ---- Writing ----

Json Write(engine::Vector3 v) { return Json::array({v.x, v.y, v.z}); }

Json Write(const SerializableTransform& t) {
    Json out = Json::object();
    out["transformPosition"] = Write(t.transformPosition);
    out["transformRotation"] = Write(t.transformRotation);
    out["transformScale"] = Write(t.transformScale);
    return out;
}

Json Write(const SerializableBoxCollider& box) {
    Json out = Json::object();
    out["center"] = Write(box.center);
    out["size"] = Write(box.size);
    return out;
}

Json Write(const SerializableTube& tube) {
    Json points = Json::array();
    points.get_ref<Json::array_t&>().reserve(tube.points.size());
    for (const engine::Vector3& p : tube.points) points.push_back(Write(p));
    Json out = Json::object();
    out["points"] = std::move(points);
    out["radius"] = tube.radius;
    return out;
}

Json Write(const SerializableMeshRenderer& renderer) {
    Json out = Json::object();
    out["materialName"] = renderer.materialName;
    return out;
}

Json Write(const SerializableBodyPart& part) {
    Json out = Json::object();
    out["parentName"] = part.parentName;
    out["selfName"] = part.selfName;
    out["serializableTransform"] = Write(part.serializableTransform);
    out["serializableTube"] = Write(part.serializableTube);
    out["serializableMeshRenderer"] = Write(part.serializableMeshRenderer);
    return out;
}

Json Write(const SerializableWeaponPart& part) {
    Json out = Json::object();
    out["serializableTransform"] = Write(part.serializableTransform);
    out["serializableTube"] = Write(part.serializableTube);
    out["serializableMeshRenderer"] = Write(part.serializableMeshRenderer);
    return out;
}

Json Write(const SerializableWeapon& weapon) {
    Json parts = Json::array();
    for (const SerializableWeaponPart& part : weapon.weaponParts) parts.push_back(Write(part));
    Json out = Json::object();
    out["hasWeapon"] = weapon.hasWeapon;
    out["parentName"] = weapon.parentName;
    out["selfName"] = weapon.selfName;
    out["serializableTransform"] = Write(weapon.serializableTransform);
    out["current3DWeaponIsParent"] = weapon.current3DWeaponIsParent;
    out["current3DWeapon"] = weapon.current3DWeapon;
    out["current3DWeaponTransform"] = Write(weapon.current3DWeaponTransform);
    out["weaponParts"] = std::move(parts);
    return out;
}

// ---- Reading ----
// Each reader checks one value against the limits and says where it went wrong; the first fault ends
// the reading.

struct Reader {
    std::string error;
    size_t pointsInAll = 0;

    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    const Json* Key(const Json& object, const char* key, const std::string& where) {
        if (!object.is_object()) {
            Fail(where, "expected an object");
            return nullptr;
        }
        const auto it = object.find(key);
        if (it == object.end()) {
            Fail(where + "." + key, "missing");
            return nullptr;
        }
        return &*it;
    }

    bool Number(const Json& value, const std::string& where, float& out, float limit) {
        if (!value.is_number()) return Fail(where, "expected a number");
        out = value.get<float>();
        if (!std::isfinite(out) || std::abs(out) > limit) return Fail(where, "out of range");
        return true;
    }

    bool Vector(const Json& value, const std::string& where, engine::Vector3& out, float limit) {
        if (!value.is_array() || value.size() != 3) return Fail(where, "expected an array of 3 numbers");
        for (int i = 0; i < 3; ++i)
            if (!Number(value[size_t(i)], where + "[" + std::to_string(i) + "]", out[i], limit)) return false;
        return true;
    }

    bool Text(const Json& value, const std::string& where, std::string& out) {
        if (!value.is_string()) return Fail(where, "expected a text");
        out = value.get<std::string>();
        if (out.size() > SerializableCharacter::kMaxNameLength) return Fail(where, "too long");
        return true;
    }

    bool Flag(const Json& value, const std::string& where, bool& out) {
        if (!value.is_boolean()) return Fail(where, "expected true or false");
        out = value.get<bool>();
        return true;
    }

    // The key of `object` read by `read` into `out`.
    template <class T, class Read>
    bool Field(const Json& object, const char* key, const std::string& where, T& out, Read read) {
        const Json* value = Key(object, key, where);
        return value && read(*value, where + "." + key, out);
    }

    bool Read(const Json& value, const std::string& where, SerializableTransform& out) {
        using C = SerializableCharacter;
        auto coordinate = [this](const Json& v, const std::string& w, engine::Vector3& o) {
            return Vector(v, w, o, C::kMaxCoordinate);
        };
        auto scale = [this](const Json& v, const std::string& w, engine::Vector3& o) {
            if (!Vector(v, w, o, C::kMaxScale)) return false;
            for (int i = 0; i < 3; ++i)
                if (std::abs(o[i]) < C::kMinScale) return Fail(w, "a scale too near zero");
            return true;
        };
        return Field(value, "transformPosition", where, out.transformPosition, coordinate) &&
               Field(value, "transformRotation", where, out.transformRotation, coordinate) &&
               Field(value, "transformScale", where, out.transformScale, scale);
    }

    bool Read(const Json& value, const std::string& where, SerializableBoxCollider& out) {
        auto vector = [this](const Json& v, const std::string& w, engine::Vector3& o) {
            return Vector(v, w, o, SerializableCharacter::kMaxCoordinate);
        };
        auto size = [this](const Json& v, const std::string& w, engine::Vector3& o) {
            if (!Vector(v, w, o, SerializableCharacter::kMaxCoordinate)) return false;
            for (int i = 0; i < 3; ++i)
                if (o[i] < 0) return Fail(w, "a negative size");
            return true;
        };
        return Field(value, "center", where, out.center, vector) && Field(value, "size", where, out.size, size);
    }

    bool Read(const Json& value, const std::string& where, SerializableTube& out) {
        using C = SerializableCharacter;
        auto points = [this](const Json& v, const std::string& w, std::vector<engine::Vector3>& o) {
            if (!v.is_array()) return Fail(w, "expected an array");
            if (v.size() > C::kMaxPointsPerTube)
                return Fail(w, "more than " + std::to_string(C::kMaxPointsPerTube) + " points");
            pointsInAll += v.size();
            if (pointsInAll > C::kMaxPointsInAll)
                return Fail(w, "more than " + std::to_string(C::kMaxPointsInAll) + " points in all");
            o.resize(v.size());
            for (size_t i = 0; i < v.size(); ++i)
                if (!Vector(v[i], w + "[" + std::to_string(i) + "]", o[i], C::kMaxCoordinate)) return false;
            return true;
        };
        auto radius = [this](const Json& v, const std::string& w, float& o) {
            if (!Number(v, w, o, C::kMaxRadius)) return false;
            return o > 0 || Fail(w, "not above zero");
        };
        return Field(value, "points", where, out.points, points) && Field(value, "radius", where, out.radius, radius);
    }

    bool Read(const Json& value, const std::string& where, SerializableMeshRenderer& out) {
        return Field(value, "materialName", where, out.materialName,
                     [this](const Json& v, const std::string& w, std::string& o) { return Text(v, w, o); });
    }

    auto Records() {
        return [this](const Json& v, const std::string& w, auto& o) { return Read(v, w, o); };
    }
    auto Texts() {
        return [this](const Json& v, const std::string& w, std::string& o) { return Text(v, w, o); };
    }

    bool Read(const Json& value, const std::string& where, SerializableBodyPart& out) {
        return Field(value, "parentName", where, out.parentName, Texts()) &&
               Field(value, "selfName", where, out.selfName, Texts()) &&
               Field(value, "serializableTransform", where, out.serializableTransform, Records()) &&
               Field(value, "serializableTube", where, out.serializableTube, Records()) &&
               Field(value, "serializableMeshRenderer", where, out.serializableMeshRenderer, Records());
    }

    bool Read(const Json& value, const std::string& where, SerializableWeaponPart& out) {
        return Field(value, "serializableTransform", where, out.serializableTransform, Records()) &&
               Field(value, "serializableTube", where, out.serializableTube, Records()) &&
               Field(value, "serializableMeshRenderer", where, out.serializableMeshRenderer, Records());
    }

    template <class T>
    bool List(const Json& value, const std::string& where, std::vector<T>& out) {
        if (!value.is_array()) return Fail(where, "expected an array");
        if (value.size() > SerializableCharacter::kMaxParts)
            return Fail(where, "more than " + std::to_string(SerializableCharacter::kMaxParts) + " entries");
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            if (!Read(value[i], where + "[" + std::to_string(i) + "]", out[i])) return false;
        return true;
    }
    auto Lists() {
        return [this](const Json& v, const std::string& w, auto& o) { return List(v, w, o); };
    }

    bool Read(const Json& value, const std::string& where, SerializableWeapon& out) {
        auto flag = [this](const Json& v, const std::string& w, bool& o) { return Flag(v, w, o); };
        return Field(value, "hasWeapon", where, out.hasWeapon, flag) &&
               Field(value, "parentName", where, out.parentName, Texts()) &&
               Field(value, "selfName", where, out.selfName, Texts()) &&
               Field(value, "serializableTransform", where, out.serializableTransform, Records()) &&
               Field(value, "current3DWeaponIsParent", where, out.current3DWeaponIsParent, flag) &&
               Field(value, "current3DWeapon", where, out.current3DWeapon, Texts()) &&
               Field(value, "current3DWeaponTransform", where, out.current3DWeaponTransform, Records()) &&
               Field(value, "weaponParts", where, out.weaponParts, Lists());
    }

    bool Read(const Json& value, const std::string& where, SerializableCharacter& out) {
        return Field(value, "serializableTransform", where, out.serializableTransform, Records()) &&
               Field(value, "serializableBoxCollider", where, out.serializableBoxCollider, Records()) &&
               Field(value, "characterMovementCollider", where, out.characterMovementCollider, Records()) &&
               Field(value, "serializableBodyParts", where, out.serializableBodyParts, Lists()) &&
               Field(value, "serializableWeapon", where, out.serializableWeapon, Records());
    }
};

}  // namespace

std::string SerializableCharacter::ToJson() const {
    Json out = Json::object();
    out["serializableTransform"] = Write(serializableTransform);
    out["serializableBoxCollider"] = Write(serializableBoxCollider);
    out["characterMovementCollider"] = Write(characterMovementCollider);
    Json parts = Json::array();
    for (const SerializableBodyPart& part : serializableBodyParts) parts.push_back(Write(part));
    out["serializableBodyParts"] = std::move(parts);
    out["serializableWeapon"] = Write(serializableWeapon);
    // Names come from the game's own objects but a snapshot may be hand-edited: bytes that are not UTF-8
    // are written as the replacement character instead of failing the save.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SerializableCharacter> SerializableCharacter::FromJson(std::string_view text, std::string& error) {
    if (text.size() > kMaxTextBytes) {
        error = "longer than " + std::to_string(kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    Reader reader;
    SerializableCharacter character;
    if (!reader.Read(document, "snapshot", character)) {
        error = reader.error;
        return std::nullopt;
    }
    return character;
}

}  // namespace game
