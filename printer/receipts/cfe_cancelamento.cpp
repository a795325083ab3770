/*
 * Reads a CF-e SAT cancellation one step at a time, each step filling one field from a path under
 * CFeCanc|infCFe. parseAll runs the steps from 0 until one answers false.
 */
#include "printer/receipts/cfe_cancelamento.h"

#include "printer/receipts/leitura_cfe.h"

namespace orn {

namespace {

const QString kRaiz = QStringLiteral("CFeCanc");

} // namespace

QString CFeCancelamento::texto(const char* caminho) const {
    return lerTexto(QStringLiteral("CFeCanc|infCFe|") + QLatin1String(caminho));
}

bool CFeCancelamento::parse(int passo) {
    switch (passo) {
    case 0:
        m_xFant = texto("emit|xFant");
        break;
    case 1:
        m_xNome = texto("emit|xNome");
        break;
    case 2:
        m_endereco = leituracfe::endereco(*this, kRaiz);
        break;
    case 3:
        m_cnpjEmitente = texto("emit|CNPJ");
        break;
    case 4:
        m_IE = texto("emit|IE");
        break;
    case 5:
        m_IM = texto("emit|IM");
        break;
    case 6:
        m_nserieSAT = texto("ide|nserieSAT");
        break;
    case 7:
        m_dataHora = texto("ide|dEmi");
        break;
    case 8:
        // Appends hEmi to the date read in step 7, so date and time come out together only when
        // step 8 follows step 7.
        m_dataHora += texto("ide|hEmi");
        break;
    case 9:
        m_chave = leituracfe::chave(*this, QStringLiteral("CFeCanc|infCFe|Id"));
        break;
    case 10:
        m_nCFe = texto("ide|nCFe");
        break;
    case 11:
        m_assinaturaQRCODE = texto("ide|assinaturaQRCODE");
        break;
    case 12:
        m_chaveCancelado = leituracfe::chave(*this, QStringLiteral("CFeCanc|infCFe|chCanc"));
        break;
    case 13:
        // These dEmi and hEmi sit directly under infCFe, not under ide as in steps 7 and 8; step
        // 14 appends the time to this date, so it must follow step 13.
        m_dataHoraCancelado = texto("dEmi");
        break;
    case 14:
        m_dataHoraCancelado += texto("hEmi");
        break;
    case 15:
        m_vCFe = texto("total|vCFe");
        break;
    case 16:
        m_cpfCnpjConsumidor = leituracfe::cpfCnpjConsumidor(*this, kRaiz);
        break;
    default:
        return false;
    }
    return true;
}

bool CFeCancelamento::parseAll() {
    // Stops at step 17, the first that answers false; the answer is true whatever the steps found.
    for (int passo = 0; parse(passo); ++passo) {
    }
    return true;
}

} // namespace orn
