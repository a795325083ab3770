/*
 * Binds the EnviarDadosVenda request and reply types into a Transaction that sends the request
 * once and then judges the reply.
 */
#pragma once

#include "satlib/messages/retorno_enviar_dados_venda.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The EnviarDadosVenda command.
class EnviarDadosVenda final
    : public Transaction<Messages::EnvioEnviarDadosVenda, Messages::RetornoEnviarDadosVenda> {
public:
    using Transaction::Transaction;
    // The check is strict: the reply must share the session number, have a nonzero EEEEE and carry
    // a message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
