/*
 * Plays the draw screen by queuing touches in actions_ and passing them to the engine's input, one
 * action for each Tick. While the queue holds anything, Tick only plays it; once it is empty, the
 * step for goal_ looks at the draw phase and the widgets on screen, queues the next touches and
 * may move goal_ on. The usual path is TapToStart, DrawCreature, Rig, PlaceMarkers, Send and Done,
 * with ArmCreature joining in when a weapon is asked for. Tick belongs once in each frame, and
 * Reset before each new level.
 */
#include "DrawingPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/creature/DrawManager.h"
#include "game/rewards/ColorButton.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/WeaponButton.h"

namespace {

using engine::Vector2;
using game::GamePhase;
using Part = SketchStroke::Part;

// Seconds of frames the bot waits for a control before it gives up on the level.
constexpr int kPatienceFrames = 60 * 30;
// Frames a replay is given to send the creature before the level is played on without one.
constexpr int kReplayPatienceFrames = 60 * 5;
// Frames the bot rests after a stroke or a tap, as a hand lifts and moves.
constexpr int kPause = 2;

// Looks the object up anew at each call, so no pointer is held across frames. Null means that
// there is no such object or that it has no RectTransform; callers take both as not on screen.
engine::RectTransform* Widget(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

bool Shown(const char* name) { return Widget(name) != nullptr; }

Vector2 Centre(const engine::RectTransform& rect) { return rect.screenRect().center(); }

// Both arms share one button, and so do both legs, so PlaceMarkers drags from the same button once
// for each of the two strokes. A weapon stroke has no marker and gives null.
const char* MarkerButtonFor(Part part) {
    switch (part) {
        case Part::Head:
            return "HEAD Marker";
        case Part::Torso:
            return "BODY Marker";
        case Part::RightArm:
        case Part::LeftArm:
            return "ARM Marker";
        case Part::RightLeg:
        case Part::LeftLeg:
            return "LEG Marker";
        case Part::Weapon:
            break;
    }
    return nullptr;
}

}  // namespace

// The generator is left alone, so its sequence runs on and the next level gets other sketches than
// this one.
void DrawingPlayer::Reset() {
    actions_.clear();
    goal_ = Goal::TapToStart;
    framesOnGoal_ = 0;
    creature_ = {};
    shopped_ = false;
    lastRowPosition_ = -1;
    lastPalettePosition_ = -1;
    paletteStillFrames_ = 0;
    summary_.clear();
    error_.clear();
}

// The error sticks: from here on Tick returns false without playing anything, until Reset clears
// it.
void DrawingPlayer::Fail(const std::string& why) { error_ = why; }

// A level that starts in the weapon phase has drawn no creature to name first.
void DrawingPlayer::AddToSummary(const std::string& what) {
    summary_ += (summary_.empty() ? "kept the creature; " : "; ") + what;
}

void DrawingPlayer::Tap(Vector2 position) {
    // Press and release are separate actions and so reach the input in different frames. With the
    // pause a tap takes 4 frames.
    actions_.push_back({Action::Kind::Press, position});
    actions_.push_back({Action::Kind::Release, position});
    Wait(kPause);
}

void DrawingPlayer::Drag(const std::vector<Vector2>& path) {
    if (path.empty()) return;
    // A torso of 18 points becomes a press, 17 moves, a release and 2 waits, 21 frames in all. A
    // path of one point is a press and a release on the spot.
    actions_.push_back({Action::Kind::Press, path.front()});
    for (size_t i = 1; i < path.size(); ++i) actions_.push_back({Action::Kind::Move, path[i]});
    actions_.push_back({Action::Kind::Release, path.back()});
    Wait(kPause);
}

void DrawingPlayer::Wait(int frames) {
    for (int i = 0; i < frames; ++i) actions_.push_back({Action::Kind::Wait});
}

Vector2 DrawingPlayer::OnPanel(Vector2 uv) const {
    const engine::RectTransform* panel = Widget("Draw Panel");
    // Without a panel the result is the zero vector, which callers cannot tell from a real
    // position, so the panel should be known to be on screen before drawing.
    if (!panel) return Vector2(0);
    const engine::Rect rect = panel->screenRect();
    return {rect.x + uv.x * rect.width, rect.y + uv.y * rect.height};
}

// The order of this list gives SketchStroke::color its meaning: colour 2 is the third unlocked
// swatch in view. The number of colours given to CreatureSketch therefore comes from the size of
// this list.
std::vector<Vector2> DrawingPlayer::VisibleSwatches() const {
    std::vector<Vector2> swatches;
    const engine::RectTransform* palette = Widget("Colors Palette");
    if (!palette) return swatches;
    const engine::Rect view = palette->screenRect();
    for (game::ColorButton* button : palette->gameObject().GetComponentsInChildren<game::ColorButton>()) {
        // A locked colour would ask for coins or a video instead of painting.
        if (button->isLocked) continue;
        const Vector2 at = Centre(*button->GetComponent<engine::RectTransform>());
        // Well inside the list, so the tap lands on the swatch and not on its clipped edge.
        if (at.y > view.y + view.height * 0.06f && at.y < view.y + view.height * 0.94f)
            swatches.push_back(at);
    }
    return swatches;
}

void DrawingPlayer::DrawSketch(const CreatureSketch& sketch) {
    // All positions are read now, while the touches play over many later frames. The palette and
    // the panel must stay where they are until the queue is empty, which is why Tick waits for
    // PaletteSettled before it draws a creature.
    const std::vector<Vector2> swatches = VisibleSwatches();
    int color = -1;
    for (const SketchStroke& stroke : sketch.strokes) {
        // Taps a swatch only when the colour changes: strokes coloured 2, 2, 0 need two taps.
        // Starting from -1 makes the first stroke choose its colour. An index past the list is
        // skipped, and the stroke is drawn in whatever colour is active.
        if (stroke.color != color && stroke.color < static_cast<int>(swatches.size())) {
            Tap(swatches[stroke.color]);
            color = stroke.color;
        }
        std::vector<Vector2> path;
        path.reserve(stroke.points.size());
        for (const Vector2 uv : stroke.points) path.push_back(OnPanel(uv));
        Drag(path);
    }
}

void DrawingPlayer::PlaceMarkers() {
    // Works from creature_, the sketch that the DrawCreature step stored, because the markers must
    // land where those strokes were drawn.
    for (const SketchStroke& stroke : creature_.strokes) {
        const char* button = MarkerButtonFor(stroke.part);
        const engine::RectTransform* rect = button ? Widget(button) : nullptr;
        if (!rect || stroke.points.empty()) continue;
        const Vector2 from = Centre(*rect);
        // A point on the stroke itself: a head's centre is empty.
        const Vector2 to = OnPanel(stroke.points[stroke.points.size() / 2]);
        std::vector<Vector2> path;
        constexpr int steps = 14;
        // Both ends are included, which gives 15 points, and the 3 held ones make it 18.
        for (int i = 0; i <= steps; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / steps));
        // Held over the stroke a moment, so the marker finds it before the drop.
        path.insert(path.end(), 3, to);
        Drag(path);
    }
    AddToSummary("markers placed");
}

void DrawingPlayer::ArmCreature() {
    const engine::RectTransform* row = Widget("Premade Weapons");
    std::vector<game::WeaponButton*> visible;
    if (row) {
        const engine::Rect view = row->screenRect();
        for (game::WeaponButton* button : row->gameObject().GetComponentsInChildren<game::WeaponButton>()) {
            if (button->isLocked) continue;
            const Vector2 at = Centre(*button->GetComponent<engine::RectTransform>());
            // Keeps 60 units away from the row's ends, so a button that is partly scrolled out is
            // not chosen.
            if (at.x > view.x + 60 && at.x < view.x + view.width - 60) visible.push_back(button);
        }
    }
    // 0 draws a weapon, 1 picks a ready-made one, 2 picks one and draws over it. When no unlocked
    // button is in view, a weapon is drawn whatever the number.
    const uint64_t choice = random_() % 3;
    if (!visible.empty() && choice != 0) {
        game::WeaponButton& pick = *visible[random_() % visible.size()];
        // Tap only queues the touch, so the button is unchanged while its name is read below.
        Tap(Centre(*pick.GetComponent<engine::RectTransform>()));
        AddToSummary("picked " + pick.itemName);
        // Now and then strokes are added onto the ready-made weapon.
        if (choice == 2)
            DrawSketch(CreatureSketch::Weapon(random_, static_cast<int>(VisibleSwatches().size())));
    } else {
        const CreatureSketch weapon =
            CreatureSketch::Weapon(random_, static_cast<int>(VisibleSwatches().size()));
        DrawSketch(weapon);
        AddToSummary("drew a weapon of " + std::to_string(weapon.strokes.size()) + " strokes");
    }
    Wait(kPause);
}

bool DrawingPlayer::RowSettled() {
    // The row scrolls to a weapon newly won elsewhere: a tap aimed while it moves lands beside the button.
    const engine::RectTransform* row = Widget("Premade Weapons");
    const auto* scroll = row ? row->GetComponent<engine::ScrollRect>() : nullptr;
    if (!scroll) return true;
    // Compares with the position at the previous call, so it must be asked at most once a frame; a
    // second call in the same frame would find no movement and report a moving row as settled.
    const float position = scroll->horizontalNormalizedPosition();
    const bool settled = position == lastRowPosition_;
    lastRowPosition_ = position;
    return settled;
}

bool DrawingPlayer::PaletteSettled() {
    // A colour won elsewhere is scrolled to (a frame after the screen starts, over 0.3 s): a swatch aimed
    // at while the list moves is another swatch by the time the tap lands, maybe one sold for a video.
    constexpr int kStillFrames = 30;
    const engine::RectTransform* palette = Widget("Colors Palette");
    const auto* scroll = palette ? palette->GetComponent<engine::ScrollRect>() : nullptr;
    if (!scroll) return true;
    const float position = scroll->verticalNormalizedPosition();
    // Any movement starts the count again. 30 frames are half a second at 60 frames a second,
    // longer than the scroll's 0.3 s, or 18 frames, so a scroll that starts a little late is still
    // noticed.
    paletteStillFrames_ = position == lastPalettePosition_ ? paletteStillFrames_ + 1 : 0;
    lastPalettePosition_ = position;
    return paletteStillFrames_ >= kStillFrames;
}

bool DrawingPlayer::BuyAColour() {
    const engine::RectTransform* palette = Widget("Colors Palette");
    game::CurrencyManager* coins = game::CurrencyManager::get();
    if (!palette || !coins) return false;
    const engine::Rect view = palette->screenRect();
    game::ColorButton* cheapest = nullptr;
    for (game::ColorButton* button : palette->gameObject().GetComponentsInChildren<game::ColorButton>()) {
        if (!button->isLocked || button->unlockMethod != game::Unlock_Type::MONEY) continue;
        // The price may equal the balance. Of several colours at the lowest price the first found
        // wins, since only a strictly lower price replaces it.
        if (button->price > coins->currentCoins()) continue;
        const Vector2 at = Centre(*button->GetComponent<engine::RectTransform>());
        if (at.y < view.y + view.height * 0.06f || at.y > view.y + view.height * 0.94f) continue;
        if (!cheapest || button->price < cheapest->price) cheapest = button;
    }
    if (!cheapest) return false;
    // The tap is only queued here, so the balance in the log is the one before the purchase, and
    // returning true means that the tap is on its way, not that the colour is owned.
    Tap(Centre(*cheapest->GetComponent<engine::RectTransform>()));
    engine::Log::Info("Autoplay: buying " + cheapest->itemName + " for " + std::to_string(cheapest->price) +
                      " of " + std::to_string(coins->currentCoins()) + " coins");
    return true;
}

bool DrawingPlayer::PressFirstShown(std::initializer_list<const char*> names) {
    // The order of the names is their priority: the first one on screen is tapped and the rest are
    // not looked at.
    for (const char* name : names) {
        if (const engine::RectTransform* button = Widget(name)) {
            Tap(Centre(*button));
            return true;
        }
    }
    return false;
}

bool DrawingPlayer::Tick() {
    game::DrawManager* draw = game::DrawManager::get();
    // A scene without a draw screen has nothing to draw.
    if (!draw) return true;
    if (!error_.empty()) return false;
    // One action a call, then out. The goal steps below run only on an empty queue, so each sees
    // the screen after its earlier touches were handed over.
    if (!actions_.empty()) {
        const Action action = actions_.front();
        actions_.pop_front();
        engine::InputQueue& input = engine::Input::queue();
        switch (action.kind) {
            case Action::Kind::Press:
                input.PressButton(action.position);
                break;
            case Action::Kind::Move:
                input.MovePointer(action.position);
                break;
            case Action::Kind::Release:
                input.ReleaseButton(action.position);
                break;
            case Action::Kind::Wait:
                break;
        }
        return false;
    }
    const GamePhase phase = draw->CurrentPhase();
    const Goal before = goal_;
    switch (goal_) {
        case Goal::TapToStart:
            if (Shown("Tap To Start")) {
                const engine::World& world = engine::World::Current();
                Tap({world.screenWidth() * 0.5f, world.screenHeight() * 0.5f});
                goal_ = Goal::DrawCreature;
            }
            break;
        case Goal::DrawCreature:
            // PaletteSettled comes second, so frames without the draw panel do not count towards
            // its wait.
            if (!Shown("Draw Panel") || !PaletteSettled()) break;
            if (!shopped_ && phase == GamePhase::DRAW_CHARACTER) {
                // Set before the attempt, so there is one look at the shop in each level even when
                // nothing can be bought.
                shopped_ = true;
                // Leaves the step so that the tap plays first. The goal stays the same, and a
                // later Tick comes back here, waits for the palette again and reads the swatches
                // afresh before drawing.
                if (BuyAColour()) break;
            }
            if (phase == GamePhase::DRAW_WEAPON) {
                // A creature kept from the last level is back: only a weapon is asked for.
                goal_ = Goal::ArmCreature;
            } else if (phase == GamePhase::DRAW_CHARACTER && Shown("Keep Monster Button") &&
                       random_() % 3 == 0) {
                // Now and then the creature of the last level is kept instead of drawing anew.
                PressFirstShown({"Keep Monster Button"});
                summary_ = "kept the creature";
                goal_ = Goal::Done;
            } else if (phase == GamePhase::DRAW_CHARACTER) {
                // The count comes from the same list that DrawSketch reads in this very Tick, so
                // the sketch's colour numbers fit the swatches.
                creature_ = CreatureSketch::Creature(random_, static_cast<int>(VisibleSwatches().size()));
                summary_ = "drew " + creature_.Describe();
                DrawSketch(creature_);
                goal_ = Goal::Rig;
            }
            break;
        case Goal::Rig:
            // Goes on when the button was tapped or when the phase has already changed by itself;
            // otherwise it tries again in the next frame.
            if (phase != GamePhase::DRAW_CHARACTER || PressFirstShown({"Rig Button"}))
                goal_ = Goal::PlaceMarkers;
            break;
        case Goal::PlaceMarkers:
            if (phase == GamePhase::RIGGING && Shown("Rigging Panel")) {
                PlaceMarkers();
                goal_ = Goal::Send;
            } else if (phase != GamePhase::DRAW_CHARACTER && phase != GamePhase::RIGGING) {
                // The game left drawing without stopping at the markers: a weapon may be next, or
                // the creature is already on its way. While the phase is still DRAW_CHARACTER,
                // this step just waits.
                goal_ = phase == GamePhase::DRAW_WEAPON ? Goal::ArmCreature : Goal::Done;
            }
            break;
        case Goal::ArmCreature:
            if (phase == GamePhase::PLAYING) {
                goal_ = Goal::Done;
            } else if (phase == GamePhase::DRAW_WEAPON && Shown("Fight Button") && RowSettled()) {
                ArmCreature();
                goal_ = Goal::Send;
            }
            break;
        case Goal::Send:
            if (phase == GamePhase::PLAYING) {
                goal_ = Goal::Done;
            } else if (Shown("Draw Weapon Button")) {
                // A weapon is wanted before the fight, so the bot goes back to arming and returns
                // to Send afterwards.
                PressFirstShown({"Draw Weapon Button"});
                goal_ = Goal::ArmCreature;
            } else {
                // The goal does not change here, so the button is tapped again whenever the queue
                // runs empty, until the phase becomes PLAYING.
                PressFirstShown({"Fight Button"});
            }
            break;
        case Goal::Done:
            // Live, the creature counts as sent only once the phase is PLAYING. In a replay the
            // bot's touches have no say, so any phase is accepted.
            return phase == GamePhase::PLAYING || replaying_;
    }
    // A change of goal starts the count again. Ticks that play an action return earlier, so only
    // those that find the queue empty are counted.
    framesOnGoal_ = goal_ == before ? framesOnGoal_ + 1 : 0;
    // Comes before the general limit and is shorter, 300 frames against 1800, so a replay that
    // gets stuck ends with a summary and lets the level go on instead of failing.
    if (replaying_ && framesOnGoal_ > kReplayPatienceFrames) {
        summary_ = "the replayed input sent no creature";
        goal_ = Goal::Done;
        return true;
    }
    if (framesOnGoal_ > kPatienceFrames)
        Fail("The draw screen did not move on from phase " + game::PhaseName(phase) + " within 30 s");
    return false;
}
