#pragma once

#include "satlib/messages/retorno_consultar_ultima_sessao_fiscal.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The ConsultarUltimaSessaoFiscal command; a reply of another session passes when it carries a message.
class ConsultarUltimaSessaoFiscal final : public Transaction<Messages::EnvioConsultarUltimaSessaoFiscal,
                                                             Messages::RetornoConsultarUltimaSessaoFiscal> {
public:
    using Transaction::Transaction;
    bool check() const override { return sessionLenientCheck(); }
};

} // namespace Movanelib::Transactions
