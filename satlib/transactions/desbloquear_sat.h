/*
 * Pairs the DesbloquearSAT request and reply messages in a Transaction over a borrowed channel.
 */
#pragma once

#include "satlib/messages/retorno_desbloquear_sat.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The DesbloquearSAT command.
class DesbloquearSAT final
    : public Transaction<Messages::EnvioDesbloquearSAT, Messages::RetornoDesbloquearSAT> {
public:
    using Transaction::Transaction;
    // Requires the same session number, a nonzero EEEEE and a non-empty message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
