#include "runtime.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64& generator()
{
    static std::mt19937_64 engine;
    return engine;
}

} // namespace

void Randomize()
{
    SetRandSeed(ClockSeed());
}

int Random(int range)
{
    if (range <= 0)
        return 0;
    // The distribution rejects the generator's surplus values, so every result is equally likely.
    return std::uniform_int_distribution<int>(0, range - 1)(generator());
}

std::uint64_t ClockSeed()
{
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void SetRandSeed(std::uint64_t seed)
{
    generator().seed(seed);
}

QString IntToStr(std::int32_t value)
{
    return QString::number(value);
}
