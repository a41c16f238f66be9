#include "HandSkill.h"

#include "BotRandom.h"
#include "SteeringPlayer.h"

std::optional<HandSkill> HandSkillNamed(std::string_view name) {
    if (name == "mixed") return HandSkill::Mixed;
    if (name == "clumsy") return HandSkill::Clumsy;
    if (name == "average") return HandSkill::Average;
    if (name == "good") return HandSkill::Good;
    return std::nullopt;
}

SteeringPlayer::Skill SteeringPlayer::Skill::Draw(std::mt19937_64& random, HandSkill hand) {
    // From a fumbling 0 to a sharp 1: anywhere for a mixed hand, else within its band.
    const auto [low, high] = hand == HandSkill::Clumsy    ? std::pair{0.0, 0.2}
                             : hand == HandSkill::Average ? std::pair{0.4, 0.6}
                             : hand == HandSkill::Good    ? std::pair{0.8, 1.0}
                                                          : std::pair{0.0, 1.0};
    const double level = BotRandom::Uniform(random, low, high);
    const double clumsy = 1 - level;
    Skill skill;
    skill.reactionSeconds = 0.12 + 0.7 * clumsy;
    skill.stickNoiseDegrees = static_cast<float>(4 + 30 * clumsy);
    // A clumsy hand is greedy too: it stands and shoots until the blow is almost there.
    skill.backOffMargin = static_cast<float>(-0.5 + 1.6 * level);
    skill.lapsesPerSecond = 0.03 + 0.6 * clumsy * clumsy;
    skill.tapSeconds = 0.6 + 2.4 * clumsy;
    skill.tapMissPixels = static_cast<float>(10 + 70 * clumsy);
    skill.remembersOffScreen = level > 0.5;
    // An impatient hand walks on while enemies are still about.
    skill.engageRadius = static_cast<float>(5 + 5 * level);
    // A newcomer's finger slips off the stick now and then.
    if (hand == HandSkill::Clumsy) skill.letGoPerSecond = 0.3;
    return skill;
}
