/*
 * Binds the activation request to its reply as one Transaction and inherits its constructors.
 */
#pragma once

#include "satlib/messages/retorno_ativar_sat.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The AtivarSAT command.
class AtivarSAT final : public Transaction<Messages::EnvioAtivarSAT, Messages::RetornoAtivarSAT> {
public:
    using Transaction::Transaction;
    // The parsed reply, including CSR, is judged by strictCheck.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
