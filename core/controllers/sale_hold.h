#pragma once

#include "core/controllers/sales_controller.h"

#include <QObject>

// Whether the counter may take a payment. While a sale is being registered, and while a sale that
// may have been made waits for the operator to check the sales, no sales page of the window takes
// one: not the page that holds the cart, nor a new one, nor one opened after signing out and in
// again. So the same goods are never sold twice because the first sale's outcome was unseen. The
// hold outlives pages and sessions alike. Lives on the UI thread.
class SaleHold final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleHold)

public:
    enum class State {
        Idle,        // payments are taken
        Registering, // a sale's outcome is not known yet
        Unconfirmed, // a sale may have been made: held until the operator has checked
    };

    static SaleHold& instance();

    State state() const;
    bool holds() const { return state() != State::Idle; }

    // Holds the counter from now until the sale's outcome; the callback returned is the one to give
    // the post: called with the outcome, it lets the counter go (made, not made) or keeps it until
    // the operator has checked (may have been made), then passes the outcome on to `onPosted`
    // (which may be empty). A callback dropped without being called leaves the sale unconfirmed:
    // an outcome nobody saw is no proof that nothing was sold. The hold is written down in the
    // session store first, so that a run that ends before the outcome is seen starts the next one
    // held (restore()); throws store::StoreError, holding nothing, when it cannot be: the sale must
    // not be posted then.
    SalesController::OnPosted registering(SalesController::OnPosted onPosted);

    // The operator has checked the sales: a sale that may have been made no longer holds the
    // counter. Does nothing while a sale is being registered.
    void release();

    // At start-up: a hold the last run left in the session store (it ended while a sale was being
    // registered, or before the operator had checked one that may have been made) holds the
    // counter until the operator has checked; so does a session store that could not be read and
    // was set aside at opening, which may have held such a hold.
    void restore();

signals:
    void changed();

private:
    SaleHold() = default;
    void settle(SalesController::PostOutcome outcome);

    int m_registering = 0;
    bool m_unconfirmed = false;
};
