#pragma once

#include "core/runtime/clock.h"

namespace testsupport {

// "Now" frozen at a given moment, installed as the application's clock for its lifetime.
class FixedClock final : public runtime::Clock {
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) { install(this); }
    ~FixedClock() override { install(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }

private:
    QDateTime m_at;
};

} // namespace testsupport
