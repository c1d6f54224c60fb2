/*
 * A uniform random source over a 64-bit Mersenne Twister, already seeded on construction.
 */
#pragma once

#include "random_source.h"

#include <random>

class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource();
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 m_engine;
};
