#pragma once

#include "store_decorator.h"

#include <QSemaphore>

// A store whose reads of the learner list and of results go through only once the test lets
// them, as over a slow share: what a window does while it waits for them.
class HeldStore final : public StoreDecorator {
public:
    using StoreDecorator::StoreDecorator;

    LearnersRead readLearners() override
    {
        m_gate.acquire();
        return StoreDecorator::readLearners();
    }
    ResultsTable readResults(const LearnerChoice &who) override
    {
        m_gate.acquire();
        return StoreDecorator::readResults(who);
    }
    // Lets the next count reads through; those let through before any read waits go to the
    // next ones.
    void letReadsThrough(int count = 1) { m_gate.release(count); }

private:
    QSemaphore m_gate;
};
