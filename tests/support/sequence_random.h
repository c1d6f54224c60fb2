#pragma once

#include "random_source.h"

#include <QList>

// Gives the scripted draws in order, then 0; counts reseeds.
class SequenceRandom final : public RandomSource {
public:
    void reseed() override { ++reseeds; }
    double next() override
    {
        ++draws;
        return values.isEmpty() ? 0.0 : values.takeFirst();
    }
    QList<double> values;
    int reseeds = 0;
    int draws = 0;
};
