#pragma once

#include "platform/connectivity.h"

#include <memory>

namespace testsupport {

// A connectivity source driven by the test: report() and fail() call the handlers of the live
// watch at once, on the test's thread.
class FakeConnectivity final : public platform::Connectivity {
public:
    std::unique_ptr<platform::ConnectivityWatch> watch(EventHandler onEvent,
                                                       FailureHandler onFailure) override {
        ++watches;
        m_onEvent = std::move(onEvent);
        m_onFailure = std::move(onFailure);
        return std::make_unique<Watch>(*this);
    }
    void report(platform::ConnectionKind kind) {
        if (m_onEvent)
            m_onEvent(kind);
    }
    void fail(const std::string& reason) {
        if (m_onFailure)
            m_onFailure(reason);
    }
    bool watching() const { return static_cast<bool>(m_onEvent); }

    int watches = 0;

private:
    struct Watch final : platform::ConnectivityWatch {
        explicit Watch(FakeConnectivity& owner) : owner(owner) {}
        ~Watch() override {
            owner.m_onEvent = nullptr;
            owner.m_onFailure = nullptr;
        }
        FakeConnectivity& owner;
    };
    EventHandler m_onEvent;
    FailureHandler m_onFailure;
};

} // namespace testsupport
