/*
 * Binds the TrocarCodigoDeAtivacao request and reply types into a one-shot Transaction over a
 * borrowed channel.
 */
#pragma once

#include "satlib/messages/retorno_trocar_codigo_de_ativacao.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The TrocarCodigoDeAtivacao command.
class TrocarCodigoDeAtivacao final
    : public Transaction<Messages::EnvioTrocarCodigoDeAtivacao, Messages::RetornoTrocarCodigoDeAtivacao> {
public:
    using Transaction::Transaction;
    // Passes only a reply from the same session with a nonzero EEEEE and a non-empty message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
