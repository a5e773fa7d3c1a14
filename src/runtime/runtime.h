#pragma once

#include <cstdint>
#include <QString>

// The run-time functions of the classic library: the pseudo-random generator and number text.

// Seeds the generator from the high-resolution clock.
void Randomize();
// A whole number from 0 to range - 1, each equally likely; 0 when range is not positive.
int Random(int range);
// The seed that Randomize would take at this moment.
std::uint64_t ClockSeed();
// Seeds the generator with a fixed value, so that a sequence can be repeated.
void SetRandSeed(std::uint64_t seed);

// Plain decimal text: no leading zeros, spaces or separators; a minus sign for negatives.
QString IntToStr(std::int32_t value);
