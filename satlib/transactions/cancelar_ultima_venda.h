/*
 * Binds the CancelarUltimaVenda request to its reply type, and run sends the request once over the
 * borrowed channel.
 */
#pragma once

#include "satlib/messages/retorno_cancelar_ultima_venda.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The CancelarUltimaVenda command.
class CancelarUltimaVenda final
    : public Transaction<Messages::EnvioCancelarUltimaVenda, Messages::RetornoCancelarUltimaVenda> {
public:
    using Transaction::Transaction;
    // Uses the strict check, which needs the same session number, a nonzero EEEEE and a non-empty
    // message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
