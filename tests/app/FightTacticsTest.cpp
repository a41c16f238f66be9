#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/FightLog.h"
#include "app/FightTactics.h"

namespace {

using Kind = Battlefield::Kind;
using Why = FightTactics::Why;
using engine::Vector2;
using engine::Vector3;

// The creature at the origin of an open course running along +z, in reach of what stands within 3.5 m.
Battlefield Field(std::vector<Battlefield::Foe> foes) {
    Battlefield field;
    field.self = {0, 0, 0};
    field.health = field.maxHealth = 10;
    field.attackRange = 3.55f;
    field.backLimitZ = -20;
    field.finish = Vector3{0, 0, 60};
    field.foes = std::move(foes);
    for (const auto& foe : field.foes)
        if (glm::distance(foe.position, field.self) < field.attackRange) field.targetInReach = true;
    return field;
}

Battlefield::Foe Chaser(Vector3 at, float speed = 2.2f) {
    Battlefield::Foe foe;
    foe.id = 1;
    foe.name = "stickman";
    foe.position = at;
    const Vector3 to = -at;
    foe.velocity = glm::length(to) > 0 ? glm::normalize(to) * speed : Vector3(0);
    foe.reach = 1.0f;
    return foe;
}

Vector2 Flat(Vector3 v) { return glm::normalize(Vector2(v.x, v.z)); }

}  // namespace

TEST(FightTactics, StandsToShootUntilAChaserIsAboutToStrikeThenBacksAwayFromIt) {
    const FightTactics tactics;
    struct Case {
        const char* what;
        Vector3 chaser;
        bool stands;
    };
    for (const Case c : {Case{"in range, still out of reach", {0, 0, 3.3f}, true},
                         Case{"in range from the side", {3.3f, 0, 0}, true},
                         Case{"a step from striking", {0, 0, 1.6f}, false},
                         Case{"striking from the side", {-1.5f, 0, 0.5f}, false}}) {
        SCOPED_TRACE(c.what);
        const FightTactics::Move move = tactics.Choose(Field({Chaser(c.chaser)}), nullptr);
        EXPECT_EQ(move.stand, c.stands);
        if (c.stands) {
            EXPECT_EQ(move.why, Why::Shoot);
        } else {
            EXPECT_EQ(move.why, Why::BackOff);
            EXPECT_LT(glm::dot(move.direction, Flat(c.chaser)), -0.5f) << "away from the chaser";
        }
    }
}

TEST(FightTactics, WalkingThroughAnEnemyIsNoEscapeAndTheBackLimitTurnsARetreatIntoACircle) {
    FightTactics tactics;
    Battlefield field = Field({Chaser({0, 0, 1.5f})});
    // Ahead the range it likes would be regained beyond the chaser; it still goes back, never through.
    FightTactics::Move move = tactics.Choose(field, nullptr);
    EXPECT_LT(move.direction.y, -0.3f);
    // With the camera's wall a step behind, it slips to the side instead.
    field.backLimitZ = -0.5f;
    move = tactics.Choose(field, nullptr);
    EXPECT_FALSE(move.stand);
    EXPECT_GT(std::abs(move.direction.x), 0.7f);
    EXPECT_GT(move.direction.y, -0.5f);
}

TEST(FightTactics, DodgesShotsChargesLeapsAndTraps) {
    const FightTactics tactics;
    struct Case {
        const char* what;
        Battlefield field;
        Vector2 notToward;  // the way the harm comes or lies
    };
    Battlefield shot = Field({});
    shot.shots.push_back({{0, 1, 4}, {0, 0, -8}, "archer"});
    Battlefield::Foe pusher = Chaser({0, 0, 3.2f});
    pusher.kind = Kind::Pusher;
    pusher.static_ = true;
    pusher.velocity = Vector3(0);
    pusher.charging = true;
    Battlefield::Foe jumper = Chaser({2, 0, 2});
    jumper.kind = Kind::Jumper;
    jumper.static_ = true;
    jumper.velocity = Vector3(0);
    jumper.leaping = true;
    jumper.landing = {0.2f, 0, 0.2f};
    Battlefield trap = Field({});
    trap.traps.push_back({engine::Bounds({0, 0.15f, 1.5f}, {3, 0.3f, 1.5f})});
    for (const Case& c :
         {Case{"a shot flying at it", shot, {0, 0}}, Case{"a charging pusher", Field({pusher}), {0, 1}},
          Case{"a jumper coming down on it", Field({jumper}), {0, 0}}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(tactics.SafeToStand(c.field));
        const FightTactics::Move move = tactics.Choose(c.field, nullptr);
        EXPECT_FALSE(move.stand);
        const Vector3 to = c.field.self + Vector3(move.direction.x, 0, move.direction.y) * 2.0f;
        EXPECT_LT(tactics.Danger(c.field, to, 0.4f), tactics.Danger(c.field, c.field.self, 0.4f));
        if (c.notToward != Vector2(0)) EXPECT_LT(glm::dot(move.direction, c.notToward), 0.3f);
    }
    // The spikes across the way on: walked round, not over.
    const FightTactics::Move around = tactics.Choose(trap, nullptr);
    EXPECT_EQ(tactics.Danger(trap, Vector3(around.direction.x, 0, around.direction.y) * 2.0f, 0.4f), 0.0f);
}

TEST(FightTactics, WalksUpToATurretOffItsBarrelLinesAndOnToTheGoalOnceNothingIsNear) {
    const FightTactics tactics;
    Battlefield::Foe turret = Chaser({0, 0, 7});
    turret.kind = Kind::Shooter;
    turret.static_ = true;
    turret.velocity = Vector3(0);
    turret.forward = {0, 0, -1};
    turret.right = {-1, 0, 0};
    turret.detection = 9;
    Battlefield field = Field({turret});
    const FightTactics::Move toTurret = tactics.Choose(field, nullptr);
    EXPECT_FALSE(toTurret.stand);
    EXPECT_EQ(toTurret.why, Why::Dodge) << "it starts in the line of the near barrel";
    EXPECT_GT(toTurret.direction.y, 0.2f) << "toward it";
    EXPECT_GT(std::abs(toTurret.direction.x), 0.3f) << "but not straight down its barrel";

    // Nobody near: on to the finish, or to the decisive enemy wherever it stands.
    Battlefield open = Field({});
    EXPECT_EQ(tactics.Choose(open, nullptr).why, Why::Advance);
    EXPECT_GT(tactics.Choose(open, nullptr).direction.y, 0.9f);
    // A coin lying a little to the side on the way is walked over; one behind is left.
    open.coins = {{-2, 0.8f, 4}, {2, 0.8f, -3}};
    EXPECT_LT(tactics.Choose(open, nullptr).direction.x, -0.3f);
    // A key or a money block across the course is worth more than that coin.
    open.prizes = {{5, 0.8f, 9}};
    EXPECT_GT(tactics.Choose(open, nullptr).direction.x, 0.3f);
    open.prizes = {{5, 0.8f, 20}};
    EXPECT_LT(tactics.Choose(open, nullptr).direction.x, -0.3f) << "too far ahead yet: the coin first";
    Battlefield::Foe boss = Chaser({-14, 0, 14});
    boss.decisive = true;
    const FightTactics::Move toBoss = tactics.Choose(Field({boss}), nullptr);
    EXPECT_LT(toBoss.direction.x, -0.5f);
    EXPECT_GT(toBoss.direction.y, 0.5f);
}

TEST(FightTactics, SaysWhenNoWayLeadsOnAndWalksOnlyWhereTheCourseLets) {
    const FightTactics tactics;
    // A wall across the whole course a metre ahead: every walk stops there.
    const FightTactics::Probe wall = [](Vector3 from, Vector3 to) {
        to.z = std::min(to.z, 1.0f);
        return glm::distance(from, to) < 1e-4f ? from : to;
    };
    Battlefield field = Field({});
    field.self = {0, 0, 1.0f};
    EXPECT_TRUE(tactics.Choose(field, wall).noWayOn);
    EXPECT_FALSE(tactics.Choose(Field({}), nullptr).noWayOn);
}

TEST(FightLog, CountsKillsHitsAndKitingAndNamesWhatFelledTheCreature) {
    FightLog log;
    EXPECT_EQ(log.Summary(false, false), "") << "a level without enemies has no fight to tell";
    Battlefield::Foe red = Chaser({0, 0, 3});
    Battlefield::Foe brute = Chaser({3, 0, 0});
    brute.id = 2;
    brute.name = "brute";
    Battlefield field = Field({red, brute});
    log.Observe(field, Why::Shoot);
    log.Observe(field, Why::BackOff);
    field.foes = {brute};            // the red is down
    log.Observe(field, Why::Shoot);  // shot again after backing off: one turn of kiting
    field.foes[0].position = {1.2f, 0, 0};
    field.health = 8;  // the brute's blow
    log.Observe(field, Why::BackOff);
    log.Observe(std::nullopt, Why::BackOff);  // felled while it was there
    EXPECT_EQ(log.kills(), 1);
    EXPECT_EQ(log.hits(), 2);
    EXPECT_EQ(log.kites(), 1);
    EXPECT_EQ(log.Summary(true, false), "1 kill, 2 hits taken, kited 1 time, lost to a brute");
}

TEST(FightLog, TheDecisiveDeathIsOneKillNotTheRestItTakesWithIt) {
    FightLog log;
    Battlefield::Foe boss = Chaser({0, 0, 3});
    boss.name = "boss";
    boss.decisive = true;
    Battlefield::Foe red = Chaser({3, 0, 0});
    red.id = 2;
    Battlefield::Foe shooter = Chaser({-3, 0, 0});
    shooter.id = 3;
    shooter.name = "shooter";
    Battlefield field = Field({boss, red, shooter});
    log.Observe(field, Why::Shoot);
    // Its shot lands: named after whoever fired it.
    field.shots.push_back({{0, 1, 0.3f}, {0, 0, -7}, "shooter"});
    field.health = 9;
    log.Observe(field, Why::Shoot);
    field.shots.clear();
    field.foes.clear();  // the boss falls and the rest go with it in the same frame
    log.Observe(field, Why::Shoot);
    EXPECT_EQ(log.kills(), 1);
    EXPECT_EQ(log.Summary(false, true), "1 kill, 1 hit taken, the boss down");
    // A level ended by the decisive death before the log saw the boss go still counts it.
    FightLog ended;
    ended.Observe(Field({boss}), Why::Shoot);
    EXPECT_EQ(ended.Summary(false, true), "1 kill, 0 hits taken, the boss down");
    EXPECT_EQ(ended.Summary(true, false), "0 kills, 0 hits taken, fought the boss");
}

TEST(Battlefield, PlainNamesReadAsAPlayerWouldSayThem) {
    EXPECT_EQ(Battlefield::PlainName("Enemy StickmanBrute(Clone)"), "brute");
    EXPECT_EQ(Battlefield::PlainName("Enemy StickmanEnemyBlob Child(Clone)"), "blob");
    EXPECT_EQ(Battlefield::PlainName("Enemy StickmanEnemy(Clone)"), "stickman");
    EXPECT_EQ(Battlefield::PlainName("Enemy StickmanEnemyShooter"), "shooter");
}
