#include "core/controllers/sale_hold.h"

#include "core/session/session_save_failure.h"
#include "core/session/storage_service.h"
#include "core/store/store_error.h"

#include <QDebug>

#include <memory>

namespace {

// A failed write is told; the hold in memory goes on, and only a restart would find the old record.
void record(bool unconfirmed) {
    writeOrTell(StorageService::kSaleUnconfirmed, unconfirmed);
}

// Whether the last run left the counter held: its hold is in the session store, or the store could
// not be read at all and was set aside, and then nothing tells whether a sale was under way. That
// hold is written down, so that a run that ends before the operator has checked holds the next one.
bool heldByTheLastRun() {
    store::Box* box = nullptr;
    try {
        box = &StorageService::storage();
    } catch (const store::StoreError&) {
        return false; // no session store: nothing can be sold anyway
    }
    if (box->setAsideFile().isEmpty())
        return box->read(QString(StorageService::kSaleUnconfirmed)).boolean().value_or(false);
    try {
        box->write(QString(StorageService::kSaleUnconfirmed), true);
    } catch (const store::StoreError& error) {
        // Before the window: nobody to tell yet. The hold in memory goes on.
        qWarning().noquote() << "The counter's hold was not stored:" << error.what();
    }
    return true;
}

} // namespace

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
    StorageService::storage().write(QString(StorageService::kSaleUnconfirmed), true);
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
    record(false);
    emit changed();
}

void SaleHold::restore() {
    if (m_registering > 0)
        return;
    m_unconfirmed = heldByTheLastRun();
    emit changed();
}

void SaleHold::settle(SalesController::PostOutcome outcome) {
    --m_registering;
    if (outcome == SalesController::PostOutcome::Unknown)
        m_unconfirmed = true;
    else if (m_registering == 0 && !m_unconfirmed)
        record(false);
    emit changed();
}
