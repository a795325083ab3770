/*
 * Binds the ConsultarStatusOperacional request and reply types, so the caller fills envio, calls
 * run once and then reads retorno.
 */
#pragma once

#include "satlib/messages/retorno_consultar_status_operacional.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The ConsultarStatusOperacional command.
class ConsultarStatusOperacional final : public Transaction<Messages::EnvioConsultarStatusOperacional,
                                                            Messages::RetornoConsultarStatusOperacional> {
public:
    using Transaction::Transaction;
    // Passes when the reply has this request's session number, a nonzero EEEEE and a non-empty
    // message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
