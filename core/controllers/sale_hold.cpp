#include "core/controllers/sale_hold.h"

#include <memory>

SaleHold& SaleHold::instance() {
    static SaleHold hold;
    return hold;
}

SaleHold::State SaleHold::state() const {
    if (m_registering > 0)
        return State::Registering;
    return m_unconfirmed ? State::Unconfirmed : State::Idle;
}

SalesController::OnPosted SaleHold::registering(SalesController::OnPosted onPosted) {
    ++m_registering;
    emit changed();
    // Whether this sale has settled the hold; the last copy of the callback settles it otherwise.
    const std::shared_ptr<bool> settled(new bool(false), [](bool* done) {
        if (!*done)
            instance().settle(SalesController::PostOutcome::Unknown);
        delete done;
    });
    return [settled, onPosted = std::move(onPosted)](SalesController::PostOutcome outcome) {
        if (!*settled) {
            *settled = true;
            instance().settle(outcome);
        }
        if (onPosted)
            onPosted(outcome);
    };
}

void SaleHold::release() {
    if (!m_unconfirmed || m_registering > 0)
        return;
    m_unconfirmed = false;
    emit changed();
}

void SaleHold::settle(SalesController::PostOutcome outcome) {
    --m_registering;
    if (outcome == SalesController::PostOutcome::Unknown)
        m_unconfirmed = true;
    emit changed();
}
