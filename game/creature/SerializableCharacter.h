#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// The records of a creature snapshot, in the order their keys are written. Plain values only: turning a
// creature into records and back is the CharacterDataManager's job, text to records and back is here.

struct SerializableTransform {
    engine::Vector3 transformPosition{0};  // world
    engine::Vector3 transformRotation{0};  // world, Euler degrees
    engine::Vector3 transformScale{1};     // local
};

struct SerializableBoxCollider {
    engine::Vector3 center{0};  // local to the collider's object
    engine::Vector3 size{1};
};

struct SerializableTube {
    std::vector<engine::Vector3> points;  // centre line in the stroke's local space
    float radius = 0.1f;
};

struct SerializableMeshRenderer {
    std::string materialName = "0";  // index in the manager's material list, as decimal text
};

struct SerializableBodyPart {
    std::string parentName;  // the attach point it hangs on
    std::string selfName;
    SerializableTransform serializableTransform;
    SerializableTube serializableTube;
    SerializableMeshRenderer serializableMeshRenderer;
};

struct SerializableWeaponPart {
    SerializableTransform serializableTransform;
    SerializableTube serializableTube;
    SerializableMeshRenderer serializableMeshRenderer;
};

struct SerializableWeapon {
    bool hasWeapon = false;
    std::string parentName;
    std::string selfName;
    SerializableTransform serializableTransform;
    bool current3DWeaponIsParent = false;  // the ready-made model is the weapon object itself
    std::string current3DWeapon;           // index in the manager's weapon list, or empty
    SerializableTransform current3DWeaponTransform;
    std::vector<SerializableWeaponPart> weaponParts;
};

struct SerializableCharacter {
    SerializableTransform serializableTransform;
    SerializableBoxCollider serializableBoxCollider;
    SerializableBoxCollider characterMovementCollider;
    std::vector<SerializableBodyPart> serializableBodyParts;
    SerializableWeapon serializableWeapon;

    // Limits of what a snapshot may hold: a drawing spends its ink long before them, and a hand-edited
    // or damaged text beyond them is refused rather than built.
    static constexpr size_t kMaxTextBytes = 4 << 20;
    static constexpr size_t kMaxParts = 256;  // strokes, and weapon strokes, each
    static constexpr size_t kMaxPointsPerTube = 4096;
    static constexpr size_t kMaxPointsInAll = 65536;  // over every tube of the snapshot
    static constexpr size_t kMaxNameLength = 256;     // characters
    static constexpr float kMaxCoordinate = 1e5f;     // world or local units, any axis
    static constexpr float kMinScale = 1e-4f;         // magnitude of each scale component
    static constexpr float kMaxScale = 1e4f;
    static constexpr float kMaxRadius = 100.0f;  // tube radius, local units, > 0

    // One line of JSON, without indentation.
    std::string ToJson() const;
    // The records of a snapshot text, or none with `error` naming the key at fault.
    [[nodiscard]] static std::optional<SerializableCharacter> FromJson(std::string_view text,
                                                                       std::string& error);
};

}  // namespace game
