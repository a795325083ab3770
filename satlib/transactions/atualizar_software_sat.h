/*
 * Pairs the AtualizarSoftwareSAT request and reply messages in a Transaction that sends the
 * request over a borrowed channel.
 */
#pragma once

#include "satlib/messages/retorno_atualizar_software_sat.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The AtualizarSoftwareSAT command.
class AtualizarSoftwareSAT final
    : public Transaction<Messages::EnvioAtualizarSoftwareSAT, Messages::RetornoAtualizarSoftwareSAT> {
public:
    using Transaction::Transaction;
    // Passes only a reply from the same session with a nonzero EEEEE and a non-empty message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
