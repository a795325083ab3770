#pragma once

#include <QString>
#include <QtGlobal>

namespace orn {

class Impressora;

// The English-named family: translates its arguments and results onto the one printer
// object. Holds only the model name of the last creator call; open and closed are the
// printer object's. Methods named like the exports behave as those exports (the ignored
// handle is left out); a "Prt" twin is only a separate method where it behaves differently.
// Null output pointers are refused with -9999.
class AdaptadorSDK final {
public:
    explicit AdaptadorSDK(Impressora* impressora) : m_impressora(impressora) {}
    Q_DISABLE_COPY_MOVE(AdaptadorSDK)

    int PrinterCreator(const char* modelo);
    int PrinterDestroy();
    // Connection texts: "USB" alone; "COM,<port>,<baud>", "COMn,<baud>" or "COMn_<baud>";
    // "NET,<host>,<port>"; "USB,<text>,<parameter>" (PortOpen only). -2 for anything else.
    int PortOpen(const char* texto);
    int PrtPortOpen(const char* texto);
    int PortClose();
    int PrtPortClose();
    int PrinterInitialize();
    int CutPaper(int modo, int linhas);
    int FeedLine(int linhas);
    int OpenDrawer(int pino, int tempoInicio, int tempoFim);
    int GetPrinterState(int* estado);
    int GetDrawerState(int* estado);
    int GetCashDrawerState(int* estado);
    int PrintText(const char* texto, int alinhamento, int atributo, int tamanho);
    int PrtPrintText(const char* texto, int alinhamento, int atributo, int tamanho);
    int PrintTextS(const char* texto);
    int PrintBarCode(int tipo, const char* dados, int largura, int altura, int ignorado, int posicaoTexto);
    int PrintSymbol(int ignorado, const char* dados, int nivel, int tamanho, int ignorado2, int alinhamento);
    int SelectPageMode();
    int SelectStandardMode();
    int SelectPrintDirectionInPageMode(int direcao);
    int SetAbsoluteVerticalPrintPositionInPageMode(int posicao);
    int SetAbSolutePrintPosition(int posicao);
    int SetPrintAndReturnStandardMode();
    int SetPrintAreaInPageMode(int x, int y, int largura, int altura);
    int PrintDataInPageMode();
    int CancelPrintDataInPageMode();
    int PrtCancelPrintDataInPageMode();
    int SetAlign(int alinhamento);
    int SetTextBold(int negrito);
    int SetTextFont(int fonte);
    int SetTextLineSpace(int espacamento);
    int DefineNVImage() { return 0; }
    int PrintNVImage(int chave1, int chave2);

    const QString& nomeModelo() const { return m_nomeModelo; }

private:
    int abrePorTexto(const char* texto, bool aceitaUsbComCampos);
    int estadoGaveta(int* estado, bool fechadaEhUm);

    Impressora* m_impressora;
    QString m_nomeModelo;
};

} // namespace orn
