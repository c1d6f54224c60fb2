#pragma once

// A uniform pseudo-random source of reals in [0, 1), reseeded from the clock on demand.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual double next() = 0; // 0 <= r < 1
};
