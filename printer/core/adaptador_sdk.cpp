/*
 * Adapts an SDK-style printer API onto Impressora: each entry point checks and translates its
 * arguments, calls the matching Impressora method or writes a command from comandos.h, and hands
 * back SDK return codes. The model name PrinterCreator stores is what abrePorTexto passes when a
 * connection is opened from text such as "COM3,9600". Most entry points return kFechada while
 * conexaoFechada reports the connection closed, before anything is sent.
 */
#include "printer/core/adaptador_sdk.h"

#include "printer/core/comandos.h"
#include "printer/core/grava_log.h"
#include "printer/core/impressora.h"

#include <QStringList>

namespace orn {

namespace {

constexpr int kFechada = Impressora::kFechada;
// Returned when the connection text fits none of the forms abrePorTexto knows.
constexpr int kSemForma = -2;

// A null pointer becomes an empty string.
QString deUtf8(const char* texto) {
    return QString::fromUtf8(texto ? texto : "");
}

QByteArray latin1(const char* texto) {
    return deUtf8(texto).toLatin1();
}

// 0 for a command the printer took, else the write's failure.
int semContagem(int escritos) {
    // A count of 0 also gives 0; only a negative result passes through.
    return escritos > 0 ? 0 : escritos;
}

// " 9600 " gives 9600; anything not an integer, such as "abc", gives 0.
int numero(const QString& campo) {
    bool ok = false;
    const int valor = campo.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

} // namespace

// Only stores the model name for later opens; nothing is contacted.
int AdaptadorSDK::PrinterCreator(const char* modelo) {
    m_nomeModelo = deUtf8(modelo);
    return 0;
}

// Closes nothing; it only reports whether the connection is already closed.
int AdaptadorSDK::PrinterDestroy() {
    return m_impressora->conexaoFechada() ? kFechada : 0;
}

// Type 1 is USB, 2 a serial port and 3 NET. Text with neither a comma nor an underscore opens USB
// with the whole text as destination when it contains "USB", whatever aceitaUsbComCampos says.
int AdaptadorSDK::abrePorTexto(const char* texto, bool aceitaUsbComCampos) {
    const QString conexao = deUtf8(texto);
    const QByteArray modelo = m_nomeModelo.toLatin1();
    const auto abre = [&](int tipo, const QString& destino, int parametro) {
        return m_impressora->AbreConexaoImpressora(tipo, modelo.constData(), destino.toLatin1().constData(),
                                                   parametro);
    };
    const bool virgula = conexao.contains(QLatin1Char(','));
    if (!virgula && !conexao.contains(QLatin1Char('_'))) {
        return conexao.contains(QLatin1String("USB"), Qt::CaseInsensitive) ? abre(1, conexao, 0) : kSemForma;
    }
    // "COM" is tested first, so a first field containing it never reaches the NET or USB forms.
    const QStringList campos = conexao.split(QLatin1Char(','));
    const QString& forma = campos.front();
    if (forma.contains(QLatin1String("COM"), Qt::CaseInsensitive)) {
        // "COM,<port>,<baud>" names the port in full; "COMn,<baud>" and "COMn_<baud>" keep it
        // in the first field.
        if (campos.size() >= 3 && forma.trimmed().compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0)
            return abre(2, campos.at(1), numero(campos.at(2)));
        if (campos.size() == 2 && !forma.contains(QLatin1Char('_')))
            return abre(2, forma, numero(campos.at(1)));
        // Only comma-free text opens here: "COM3_9600" gives "COM3" and 9600, while "COM3_9600,x"
        // returns kSemForma.
        const QStringList partes = forma.split(QLatin1Char('_'));
        if (!virgula && partes.size() == 2)
            return abre(2, partes.at(0), numero(partes.at(1)));
        return kSemForma;
    }
    if (forma.contains(QLatin1String("NET"), Qt::CaseInsensitive))
        return campos.size() >= 3 ? abre(3, campos.at(1), numero(campos.at(2))) : kSemForma;
    // "USB,<destination>,<n>" opens only through PortOpen; PrtPortOpen returns kSemForma for it.
    if (aceitaUsbComCampos && forma.contains(QLatin1String("USB"), Qt::CaseInsensitive))
        return campos.size() >= 3 ? abre(1, campos.at(1), numero(campos.at(2))) : kSemForma;
    return kSemForma;
}

int AdaptadorSDK::PortOpen(const char* texto) {
    return abrePorTexto(texto, true);
}

int AdaptadorSDK::PrtPortOpen(const char* texto) {
    return abrePorTexto(texto, false);
}

// Unlike PrtPortClose, an already closed connection is reported, not closed again.
int AdaptadorSDK::PortClose() {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->FechaConexaoImpressora();
}

int AdaptadorSDK::PrtPortClose() {
    return m_impressora->FechaConexaoImpressora();
}

int AdaptadorSDK::PrinterInitialize() {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->InicializaImpressora();
}

int AdaptadorSDK::CutPaper(int, int linhas) {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->Corte(linhas);
}

int AdaptadorSDK::FeedLine(int linhas) {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->AvancaPapel(linhas);
}

int AdaptadorSDK::OpenDrawer(int pino, int tempoInicio, int tempoFim) {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->AbreGaveta(pino, tempoInicio, tempoFim);
}

int AdaptadorSDK::GetPrinterState(int* estado) {
    if (m_impressora->conexaoFechada())
        return kFechada;
    if (!estado)
        return Impressora::kFalhaGeral;
    // Status 12 becomes 1 and 14 becomes 5, while 0, 2, 4 and 6 pass unchanged; any other value
    // returns -126 with *estado untouched.
    static const int kMapa[][2] = {{0, 0}, {2, 2}, {4, 4}, {6, 6}, {12, 1}, {14, 5}};
    const int combinado = m_impressora->StatusImpressora(5);
    for (const auto& par : kMapa) {
        if (par[0] == combinado) {
            *estado = par[1];
            return 0;
        }
    }
    return -126;
}

// A response of 1 gives 1 when fechadaEhUm is set and 0 otherwise, a response of 2 the opposite;
// any other response leaves *estado unchanged and still returns 0.
int AdaptadorSDK::estadoGaveta(int* estado, bool fechadaEhUm) {
    if (m_impressora->conexaoFechada())
        return kFechada;
    if (!estado)
        return Impressora::kFalhaGeral;
    const int resposta = m_impressora->StatusImpressora(1);
    if (resposta == 1)
        *estado = fechadaEhUm ? 1 : 0;
    else if (resposta == 2)
        *estado = fechadaEhUm ? 0 : 1;
    return 0;
}

int AdaptadorSDK::GetDrawerState(int* estado) {
    return estadoGaveta(estado, true);
}

int AdaptadorSDK::GetCashDrawerState(int* estado) {
    return estadoGaveta(estado, false);
}

int AdaptadorSDK::PrintText(const char* texto, int alinhamento, int atributo, int tamanho) {
    // Logged before the closed check, so even a kFechada call is logged.
    GravaLog(kFuncao,
             QStringLiteral("PrintText - Parametros:%1,%2,%3").arg(alinhamento).arg(atributo).arg(tamanho));
    if (m_impressora->conexaoFechada())
        return kFechada;
    if (alinhamento < 0 || alinhamento > 2)
        return -41;
    // Attribute 2 is sent as 8, 4 as 2 and 8 as 4; a combination such as 3 matches nothing and
    // returns -145.
    static const int kEstilos[][2] = {{0, 0}, {1, 1}, {2, 8}, {4, 2}, {8, 4}};
    for (const auto& par : kEstilos)
        if (par[0] == atributo)
            return m_impressora->ImpressaoTexto(texto, alinhamento, par[1], tamanho);
    return -145;
}

int AdaptadorSDK::PrtPrintText(const char* texto, int alinhamento, int atributo, int tamanho) {
    return m_impressora->conexaoFechada() ? kFechada : PrintText(texto, alinhamento, atributo, tamanho);
}

int AdaptadorSDK::PrintTextS(const char* texto) {
    GravaLog(kFuncao, QStringLiteral("PrintTextS - Parametros:"));
    if (m_impressora->conexaoFechada())
        return kFechada;
    // Returns escreve's own result rather than a 0 from semContagem.
    return m_impressora->escreve(latin1(texto));
}

int AdaptadorSDK::PrintBarCode(int tipo, const char* dados, int largura, int altura, int, int posicaoTexto) {
    if (m_impressora->conexaoFechada())
        return kFechada;
    // Types 65 to 73 become 0 to 8, so 67 is sent as 2.
    if (tipo < 65 || tipo > 73)
        return -64;
    // Position 0 is sent as 4; 1 to 3 pass unchanged.
    static const int kPosicoes[] = {4, 1, 2, 3};
    if (posicaoTexto < 0 || posicaoTexto > 3)
        return -63;
    // Height goes before width, the reverse of this method's parameters.
    return m_impressora->ImpressaoCodigoBarras(tipo - 65, latin1(dados).constData(), altura, largura,
                                               kPosicoes[posicaoTexto]);
}

// Arguments are checked before the connection, so a bad argument wins over kFechada. The level is
// a character: '0' to '3' become 1 to 4, so '2' is sent as 3.
int AdaptadorSDK::PrintSymbol(int, const char* dados, int nivel, int tamanho, int, int alinhamento) {
    if (alinhamento < 0 || alinhamento > 2)
        return -41;
    if (tamanho < 1 || tamanho > 6)
        return -51;
    if (deUtf8(dados).isEmpty())
        return -53;
    if (nivel < '0' || nivel > '3')
        return -52;
    if (m_impressora->conexaoFechada())
        return kFechada;
    // Lives until return, spanning both alignment writes and the QR call; those writes' results
    // are not checked.
    const Impressora::Operacao operacao(*m_impressora);
    m_impressora->escreve(CMD_ALINHAMENTO);
    m_impressora->escreve(QByteArray(1, static_cast<char>(alinhamento)));
    // The caller's UTF-8 goes to the QR unchanged: a QR holds UTF-8, not Latin-1.
    return m_impressora->ImpressaoQRCode(dados, tamanho, nivel - '0' + 1);
}

int AdaptadorSDK::SelectPageMode() {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->ModoPagina();
}

int AdaptadorSDK::SelectStandardMode() {
    if (m_impressora->conexaoFechada())
        return kFechada;
    return semContagem(m_impressora->escreve(CMD_MODO_PADRAO));
}

int AdaptadorSDK::SelectPrintDirectionInPageMode(int direcao) {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->DirecaoImpressao(direcao);
}

int AdaptadorSDK::SetAbsoluteVerticalPrintPositionInPageMode(int posicao) {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->PosicaoImpressaoVertical(posicao);
}

int AdaptadorSDK::SetAbSolutePrintPosition(int posicao) {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->PosicaoImpressaoHorizontal(posicao);
}

int AdaptadorSDK::SetPrintAndReturnStandardMode() {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->ImprimeMPeRetornaPadrao();
}

int AdaptadorSDK::SetPrintAreaInPageMode(int x, int y, int largura, int altura) {
    return m_impressora->conexaoFechada() ? kFechada
                                          : m_impressora->DefineAreaImpressao(x, y, largura, altura);
}

int AdaptadorSDK::PrintDataInPageMode() {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->ImprimeModoPagina();
}

int AdaptadorSDK::CancelPrintDataInPageMode() {
    return m_impressora->conexaoFechada() ? kFechada : m_impressora->LimpaBufferModoPagina();
}

int AdaptadorSDK::PrtCancelPrintDataInPageMode() {
    if (m_impressora->conexaoFechada())
        return kFechada;
    return semContagem(m_impressora->escreve(CMD_CANCELA_PAGINA));
}

int AdaptadorSDK::SetAlign(int alinhamento) {
    if (m_impressora->conexaoFechada())
        return kFechada;
    if (alinhamento < 0 || alinhamento > 2)
        return -41;
    const Impressora::Operacao operacao(*m_impressora);
    m_impressora->escreve(CMD_ALINHAMENTO);
    // Returns the alignment byte's own write result, not semContagem's 0.
    return m_impressora->escreve(QByteArray(1, static_cast<char>(alinhamento)));
}

int AdaptadorSDK::SetTextBold(int negrito) {
    GravaLog(kFuncao, QStringLiteral("SetTextBold- Parametros:%1").arg(negrito));
    if (m_impressora->conexaoFechada())
        return kFechada;
    if (negrito != 0 && negrito != 1)
        return -42;
    return semContagem(m_impressora->escreve(negrito ? CMD_NEGRITO_ON : CMD_NEGRITO_OFF));
}

int AdaptadorSDK::SetTextFont(int fonte) {
    GravaLog(kFuncao, QStringLiteral("SetTextFont- Parametros:%1").arg(fonte));
    if (m_impressora->conexaoFechada())
        return kFechada;
    if (fonte != 0 && fonte != 1)
        return -42;
    return semContagem(m_impressora->escreve(fonte ? CMD_FONTE_B : CMD_FONTE_A));
}

// No closed-connection check is made here.
int AdaptadorSDK::SetTextLineSpace(int espacamento) {
    return m_impressora->EspacamentoEntreLinhas(espacamento);
}

int AdaptadorSDK::PrintNVImage(int chave1, int chave2) {
    // Each key keeps its low byte, so 0x141 keeps 0x41; a kept byte of 0x80 or above becomes two
    // bytes in the UTF-8 sent.
    const QChar chave[] = {QChar(chave1 & 0xFF), QChar(chave2 & 0xFF)};
    return m_impressora->ImprimeImagemMemoria(QString(chave, 2).toUtf8().constData(), 1);
}

} // namespace orn
