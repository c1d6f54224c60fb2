#pragma once

#include "store_decorator.h"

#include <optional>

// The store it wraps, with records that cannot be written while recordFailure is set: addRun
// (and so saveRun) then answers it and touches nothing, as a write that fails would leave the
// results. Everything else goes to the wrapped store.
class FailingStore final : public StoreDecorator {
public:
    explicit FailingStore(Store &inner) : StoreDecorator(inner) {}

    std::optional<DataStatus> recordFailure;

    DataStatus addRun(const LearnerChoice &who, const ResultRecord &record) override
    {
        return recordFailure ? *recordFailure : m_inner.addRun(who, record);
    }
};
