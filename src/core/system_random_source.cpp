#include "system_random_source.h"

#include <chrono>
#include <cmath>

SystemRandomSource::SystemRandomSource()
{
    reseed();
}

void SystemRandomSource::reseed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    m_engine.seed(static_cast<std::uint64_t>(ticks));
}

double SystemRandomSource::next()
{
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
    // The distribution may round up to 1 itself; the drills rely on r < 1.
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);
}
