#pragma once
#include <random>
#include <utility>

// The bot's draws from its generator. The standard distributions are each library's own arithmetic (the
// browser build's library draws other numbers from the same generator than the desktop's), so these are
// spelled out here: a seed plays the same run on every build. They draw what the desktop's library drew,
// so that runs made before keep their outcomes.
namespace BotRandom {

double Uniform(std::mt19937_64& random, double low, double high);  // in [low, high)
float Uniform(std::mt19937_64& random, float low, float high);
// Two independent draws of a normal distribution around 0.
std::pair<float, float> NormalPair(std::mt19937_64& random, float deviation);
float Normal(std::mt19937_64& random, float deviation);  // the first of a pair
bool Coin(std::mt19937_64& random);

}  // namespace BotRandom
