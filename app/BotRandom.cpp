#include "BotRandom.h"

#include <cmath>

namespace BotRandom {
namespace {

constexpr double kGeneratorRange = 18446744073709551616.0;  // 2^64 values

// In [0, 1): one draw scaled, the last value below 1 where rounding reaches 1.
template <class Real>
Real Canonical(std::mt19937_64& random) {
    const Real value = static_cast<Real>(random()) / static_cast<Real>(kGeneratorRange);
    return value >= Real(1) ? std::nextafter(Real(1), Real(0)) : value;
}

}  // namespace

double Uniform(std::mt19937_64& random, double low, double high) {
    return Canonical<double>(random) * (high - low) + low;
}

float Uniform(std::mt19937_64& random, float low, float high) {
    return Canonical<float>(random) * (high - low) + low;
}

// Marsaglia's polar method; the sums in double where the desktop's library had them.
std::pair<float, float> NormalPair(std::mt19937_64& random, float deviation) {
    float x, y, r2;
    do {
        x = static_cast<float>(2.0f * Canonical<float>(random) - 1.0);
        y = static_cast<float>(2.0f * Canonical<float>(random) - 1.0);
        r2 = x * x + y * y;
    } while (r2 > 1.0f || r2 == 0.0f);
    const float scale = std::sqrt(-2 * std::log(r2) / r2);
    return {y * scale * deviation, x * scale * deviation};
}

float Normal(std::mt19937_64& random, float deviation) { return NormalPair(random, deviation).first; }

bool Coin(std::mt19937_64& random) { return (random() >> 63) != 0; }

}  // namespace BotRandom
