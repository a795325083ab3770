// Built only when the fiscal receipts are not part of the build: the three receipt exports
// then refuse with the general failure and print nothing.
#include "printer/core/impressora.h"

namespace orn {

int Impressora::ImprimeXMLSAT(const char*, int) {
    return kFalhaGeral;
}

int Impressora::ImprimeXMLCancelamentoSAT(const char*, const char*, int) {
    return kFalhaGeral;
}

int Impressora::ImprimeXMLNFCe(const char*, int, const char*, int) {
    return kFalhaGeral;
}

} // namespace orn
