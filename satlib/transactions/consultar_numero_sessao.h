#pragma once

#include "satlib/messages/retorno_consultar_numero_sessao.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The ConsultarNumeroSessao command; a reply of another session passes when it carries a message.
class ConsultarNumeroSessao final
    : public Transaction<Messages::EnvioConsultarNumeroSessao, Messages::RetornoConsultarNumeroSessao> {
public:
    using Transaction::Transaction;
    bool check() const override { return sessionLenientCheck(); }
};

} // namespace Movanelib::Transactions
