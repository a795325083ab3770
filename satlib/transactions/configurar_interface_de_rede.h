/*
 * Ties the ConfigurarInterfaceDeRede request to its reply message, so the base run can send the
 * one and parse the other.
 */
#pragma once

#include "satlib/messages/retorno_configurar_interface_de_rede.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The ConfigurarInterfaceDeRede command.
class ConfigurarInterfaceDeRede final : public Transaction<Messages::EnvioConfigurarInterfaceDeRede,
                                                           Messages::RetornoConfigurarInterfaceDeRede> {
public:
    using Transaction::Transaction;
    // Uses the strict rule, which requires a matching session number, a nonzero EEEEE and a
    // non-empty message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
