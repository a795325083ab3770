/*
 * Binds the signature association request to its reply as one Transaction and inherits its
 * constructors.
 */
#pragma once

#include "satlib/messages/retorno_associar_assinatura.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The AssociarAssinatura command.
class AssociarAssinatura final
    : public Transaction<Messages::EnvioAssociarAssinatura, Messages::RetornoAssociarAssinatura> {
public:
    using Transaction::Transaction;
    // The parsed reply is judged by strictCheck.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
