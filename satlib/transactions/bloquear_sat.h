/*
 * Pairs the BloquearSAT request and reply messages in a Transaction.
 */
#pragma once

#include "satlib/messages/retorno_bloquear_sat.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The BloquearSAT command.
class BloquearSAT final : public Transaction<Messages::EnvioBloquearSAT, Messages::RetornoBloquearSAT> {
public:
    using Transaction::Transaction;
    // Accepts the reply only when its session number matches the request's, EEEEE is nonzero and
    // the message is non-empty.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
