/*
 * Binds the ComunicarCertificadoICPBRASIL request and reply types into a one-shot Transaction
 * built on a borrowed channel.
 */
#pragma once

#include "satlib/messages/retorno_comunicar_certificado_icpbrasil.h"
#include "satlib/transactions/transaction.h"

namespace Movanelib::Transactions {

// The ComunicarCertificadoICPBRASIL command.
class ComunicarCertificadoICPBRASIL final
    : public Transaction<Messages::EnvioComunicarCertificadoICPBRASIL,
                         Messages::RetornoComunicarCertificadoICPBRASIL> {
public:
    using Transaction::Transaction;
    // A reply from another session fails here even if it carries a message, and EEEEE must be
    // nonzero with a non-empty message.
    bool check() const override { return strictCheck(); }
};

} // namespace Movanelib::Transactions
