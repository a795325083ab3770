/*
 * Pairs the ExtrairLogs request and reply messages in a Transaction.
 */
#pragma once

#include "satlib/messages/retorno_extrair_logs.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The ExtrairLogs command.
class ExtrairLogs final : public Transaction<Messages::EnvioExtrairLogs, Messages::RetornoExtrairLogs> {
public:
    using Transaction::Transaction;
    // Accepts only a reply from the same session with a nonzero EEEEE and a non-empty message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
