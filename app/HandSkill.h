#pragma once
#include <optional>
#include <string_view>

// How well the autoplay bot's hand plays: a skill drawn afresh each level from the whole range (mixed), or
// from one band of it, to see how a level plays for a clumsy newcomer, an average player or a good one.
enum class HandSkill { Mixed, Clumsy, Average, Good };

// "clumsy", "average", "good" or "mixed"; null for any other word.
std::optional<HandSkill> HandSkillNamed(std::string_view name);
