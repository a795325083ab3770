/*
 * Pairs the TesteFimAFim request and reply messages in a Transaction.
 */
#pragma once

#include "satlib/messages/retorno_teste_fim_a_fim.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The TesteFimAFim command.
class TesteFimAFim final : public Transaction<Messages::EnvioTesteFimAFim, Messages::RetornoTesteFimAFim> {
public:
    using Transaction::Transaction;
    // Fails a reply from another session, a reply whose EEEEE is zero, or a reply with an empty
    // message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
