#pragma once

namespace orn {

// The NFC-e addresses each state tax authority publishes, by IBGE state code: the consultation
// address printed on the receipt and the address put in front of the QR parameters, each for
// production and homologation. Where a state has one address both columns hold it; where the
// receipt uses none both are empty. Generated at build time from nfce_state_addresses.tsv.
struct EnderecosUF {
    int cUF;
    const char* consultaProducao;
    const char* consultaHomologacao;
    const char* qrProducao;
    const char* qrHomologacao;
};

// The row of a state code, or null when the table has none.
const EnderecosUF* enderecosDaUF(int cUF);

} // namespace orn
