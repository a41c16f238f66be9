/*
 * Puts drawn strokes under the defender's attach points in one of two ways, and runs the timed
 * help panel. Automatic rigging measures the strokes, then hands out legs, arms and torso in turn,
 * taking each placed limb off a shared list so that later steps see only what is left. Marker
 * rigging keeps a list of markers and, when the drawing is assigned, goes by the label and stroke
 * each one holds. Both ways end in the same small step, which reparents a stroke and reports
 * whether the point existed.
 */
#include "game/creature/RiggingManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/BodyMarker.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawPoint.h"
#include "game/creature/MonsterBodyPart.h"

namespace game {
namespace {

using engine::Vector3;

// A drawn part with the measures automatic rigging sorts and tests it by.
struct Measured {
    MonsterBodyPart* part;
    Vector3 centre;  // of the world box of its measuring collider
    Vector3 key;     // the part's own transform applied once more to that centre
};

// Prefers the collider's box, then the renderer's; a part with neither is measured at its own
// position.
Measured Measure(MonsterBodyPart& part) {
    Vector3 centre = part.transform().position();
    if (auto* collider = part.GetComponent<engine::MeshCollider>()) {
        centre = collider->bounds().center;
    } else if (auto* renderer = part.GetComponent<engine::MeshRenderer>()) {
        // Not measured yet (rigged in the frame it was drawn): the drawn tube stands in, built now if need
        // be.
        if (auto* tube = part.GetComponent<engine::TubeMesh>()) tube->mesh();
        centre = renderer->bounds().center;
    }
    return {&part, centre, part.transform().TransformPoint(centre)};
}

// A copy of `parts` in a stable order of `less`: equal keys keep the list's (drawing) order.
template <class Less>
std::vector<Measured> Sorted(const std::vector<Measured>& parts, Less less) {
    std::vector<Measured> sorted = parts;
    std::stable_sort(sorted.begin(), sorted.end(), less);
    return sorted;
}

void Remove(std::vector<Measured>& parts, const MonsterBodyPart* part) {
    std::erase_if(parts, [part](const Measured& m) { return m.part == part; });
}

// False when the defender has no such point (the step that needed it fails).
bool Hang(MonsterBodyPart& part, StickmanDefender* defender, int attachPoint) {
    DrawPoint* point = defender ? AttachPointOf(*defender, attachPoint) : nullptr;
    if (!point) return false;
    part.transform().SetParent(&point->transform(), true);
    return true;
}

void MakeOpaque(MonsterBodyPart& part) {
    // Alpha becomes 1 on the tube's own colour, which the caps then take over as well.
    engine::Color color = part.TubeColor();
    color.a = 1.0f;
    part.SetColorWhole(color);
    part.gameObject().layer = MonsterBodyPart::MainCharacterLayer();
}

}  // namespace

// Strokes are visited in order of key but tested by centre. A step that fails keeps the strokes it
// has already hung, and the others stay on the list for the steps after it.
void RiggingManager::DoAutoRigging(CharacterMaker& maker) {
    if (alreadyRigged) return;
    const CharacterMaker::PartList* parts = maker.GetMonsterParts();
    if (parts)
        for (const auto& part : *parts)
            if (part) MakeOpaque(*part);
    engine::Log::Info("Autorigging");
    // Set before the checks below, so a call that finds no first stroke still uses up the one run.
    alreadyRigged = true;

    MonsterBodyPart* first = maker.GetFirstPart();
    if (!first || !parts) return;
    CharacterManager* characters = CharacterManager::get();
    StickmanDefender* defender = characters ? characters->DefenderBeingDrawn() : nullptr;

    const Measured p0 = Measure(*first);
    std::vector<Measured> rest;  // R, kept in drawing order; each step walks a sorted copy
    for (const auto& part : *parts)
        if (part && part.get() != first) rest.push_back(Measure(*part));

    // With the first stroke centred at x 0 and y 2, half is 0.1: arms lie beyond x 0.1 or -0.1,
    // and the leg search starts below y 1.9.
    const float half = kHeadBoxSize / 2;
    const float xRight = p0.centre.x + half;
    const Vector3 leftBottom = p0.centre - Vector3(half);
    const float drawingCentreX = maker.GetMainBounds().center.x;

    // Legs: the band around the lowest stroke below the head box.
    bool legsFailed = false;
    {
        const auto byHeight =
            Sorted(rest, [](const Measured& a, const Measured& b) { return a.key.y < b.key.y; });
        const auto lowest = std::find_if(byHeight.begin(), byHeight.end(),
                                         [&](const Measured& m) { return m.centre.y < leftBottom.y; });
        if (lowest == byHeight.end()) {
            legsFailed = true;
        } else {
            // Both ends are open: a lowest centre at y 0.5 gives a band from 0.425 to 0.575, so a
            // stroke at 0.55 is a leg and one at 0.6 is left for later steps.
            const float low = lowest->centre.y - kLegBandSize / 2, high = lowest->centre.y + kLegBandSize / 2;
            for (const Measured& m : byHeight) {
                if (!(m.centre.y > low && m.centre.y < high)) continue;
                const bool left = m.centre.x > drawingCentreX;
                const BodyPart label = left ? BodyPart::LEFT_LEG : BodyPart::RIGHT_LEG;
                if (!Hang(*m.part, defender, AttachPointIndex(label))) {
                    // Legs hung before the missing point keep their place and label, but the
                    // defender is still lowered below.
                    legsFailed = true;
                    break;
                }
                m.part->bodyPart = label;
                // The loop walks its own sorted copy, so shrinking rest does not disturb it.
                // Without this, a leg far out to one side would be taken again as an arm.
                Remove(rest, m.part);
            }
        }
    }
    if (legsFailed) {
        engine::Log::Info("No Legs");
        if (defender) {
            engine::Transform& t = defender->transform();
            t.SetPosition(t.position() - t.up() * kNoLegsDrop);
        }
    }

    // Takes strokes beyond the box on one side, whatever their height. The comparisons are strict,
    // so a stroke exactly on the edge goes to the torso.
    const auto sideArms = [&](bool right) {
        const BodyPart label = right ? BodyPart::RIGHT_ARM : BodyPart::LEFT_ARM;
        const auto sorted =
            right ? Sorted(rest, [](const Measured& a, const Measured& b) { return a.key.x > b.key.x; })
                  : Sorted(rest, [](const Measured& a, const Measured& b) { return a.key.x < b.key.x; });
        for (const Measured& m : sorted) {
            if (right ? !(m.centre.x > xRight) : !(m.centre.x < leftBottom.x)) continue;
            if (!Hang(*m.part, defender, AttachPointIndex(label))) {
                engine::Log::Info(right ? "No Right Arms" : "No Left Arms");
                // Ends this side only; its remaining strokes stay in rest and go on to the torso
                // step.
                return;
            }
            m.part->bodyPart = label;
            Remove(rest, m.part);
        }
    };
    sideArms(true);
    sideArms(false);

    // Everything else, the first stroke first, goes on the torso with its label unchanged.
    const int torso = AttachPointIndex(BodyPart::TORSO);
    if (!Hang(*first, defender, torso)) engine::Log::Warning("Autorigging: the defender has no torso point");
    for (const Measured& m : rest) Hang(*m.part, defender, torso);

    // Has to come last, because Measure reads these colliders. The search reaches only what is
    // under the defender by now.
    if (defender)
        for (auto* collider : defender->gameObject().GetComponentsInChildren<engine::MeshCollider>(true))
            engine::Destroy(collider);
}

void RiggingManager::AddArmsColliders(engine::GameObject& tube) {
    auto& box = *tube.AddComponent<engine::BoxCollider>();
    box.SetSize(box.size() * kArmColliderGrowth);
    tube.layer = MonsterBodyPart::MainCharacterLayer();
}

void RiggingManager::ShowRiggingTutorial(engine::GameObject* panel) {
    // Stored before anything else, because hiding and the countdown work on the stored panel.
    tutorialPanel = panel;
    if (!panel) return;
    if (panel->activeSelf()) {
        HideRiggingTutorial();
        return;
    }
    panel->SetActive(true);
    onRiggingTutorialShown.Invoke();
    // A countdown left from an earlier showing would close the panel early: started at second 0 it
    // ends at 5, even if the panel was shown again at 3. Restarted, it ends at 8.
    if (currentCloseTutorialCountdown) StopCoroutine(currentCloseTutorialCountdown);
    currentCloseTutorialCountdown = StartCoroutine(CloseTutorialCountdown());
}

void RiggingManager::HideRiggingTutorial() {
    if (currentCloseTutorialCountdown) StopCoroutine(currentCloseTutorialCountdown);
    currentCloseTutorialCountdown = {};
    if (tutorialPanel) tutorialPanel->SetActive(false);
}

engine::Routine RiggingManager::CloseTutorialCountdown() {
    co_await engine::WaitForSeconds{kTutorialSeconds};
    // Forgets its own id, so a later show or hide does not try to stop a finished countdown.
    currentCloseTutorialCountdown = {};
    if (tutorialPanel && tutorialPanel->activeSelf()) tutorialPanel->SetActive(false);
}

BodyMarker* RiggingManager::CreateDragMarker(BodyPart bodyPart, engine::Transform* parent) {
    if (!markerPrefab) {
        engine::Log::Warning("RiggingManager: no marker template");
        return nullptr;
    }
    BodyMarker* marker = engine::Instantiate(*markerPrefab, parent);
    if (!marker) return nullptr;
    // Listed as soon as it exists, so AssignPartsToCharacter hides it even if it never got a
    // stroke.
    bodyMarkers.emplace_back(marker);
    if (auto* rect = marker->GetComponent<engine::RectTransform>())
        rect->SetPosition(engine::Input::mousePosition());

    engine::Color color = engine::Color::White();
    switch (bodyPart) {
        case BodyPart::HEAD:
            color = headColor;
            break;
        case BodyPart::TORSO:
            color = torsoColor;
            break;
        case BodyPart::RIGHT_ARM:
            color = armsColor;
            break;
        case BodyPart::RIGHT_LEG:
            color = legsColor;
            break;
        // LEFT_ARM and LEFT_LEG have no case of their own, so a marker created with either is
        // white.
        default:
            break;
    }
    if (auto* image = marker->GetComponent<engine::Image>()) image->color = color;
    marker->riggingManager = this;
    marker->Setup(bodyPart, color);
    return marker;
}

void RiggingManager::RemoveMarker(BodyMarker& marker) {
    // Taken off the list first, so no entry is left for a destroyed marker.
    std::erase_if(bodyMarkers, [&](const engine::Ref<BodyMarker>& m) { return m.get() == &marker; });
    engine::Destroy(&marker.gameObject());
}

void RiggingManager::AssignPartsToCharacter(DrawPoint* /*currentDrawPoint*/) {
    CharacterManager* characters = CharacterManager::get();
    StickmanDefender* defender = characters ? characters->DefenderBeingDrawn() : nullptr;
    for (const auto& marker : bodyMarkers) {
        if (!marker) continue;
        if (MonsterBodyPart* part = marker->relatedPart.get()) {
            // A failed Hang leaves this stroke under its old parent and does not stop the other
            // markers.
            Hang(*part, defender, AttachPointIndex(marker->bodyPart));
            if (marker->bodyPart == BodyPart::LEFT_ARM || marker->bodyPart == BodyPart::RIGHT_ARM)
                AddArmsColliders(part->gameObject());
        }
        marker->gameObject().SetActive(false);
    }
}

}  // namespace game
