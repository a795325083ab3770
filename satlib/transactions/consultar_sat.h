/*
 * Pairs the ConsultarSAT request and reply messages in a Transaction.
 */
#pragma once

#include "satlib/messages/retorno_consultar_sat.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The ConsultarSAT command.
class ConsultarSAT final : public Transaction<Messages::EnvioConsultarSAT, Messages::RetornoConsultarSAT> {
public:
    using Transaction::Transaction;
    // Unlike the session queries, this check fails a reply that belongs to another session.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
