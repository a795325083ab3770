#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orn {

class EscreverLer;

// Barcode and QR commands of the one model (id 7) that speaks its own dialect: barcodes are
// always CODE128 (GS k 73) and QR codes use GS k 'Q'. Writes through the worker it points to,
// which it does not own.
class ComandosVariante final {
public:
    explicit ComandosVariante(EscreverLer* escreverLer) : m_escreverLer(escreverLer) {}
    Q_DISABLE_COPY_MOVE(ComandosVariante)

    // GS k 73 n and the data; returns the data write's result.
    int codigoBarras(const QByteArray& dados);

    // Feeds one line first, then checks: -53 empty data, -51 data longer than a QR code
    // holds or size outside 1..6, -52 level below 1; writes the QR, logs its own lines and returns 0 or the
    // data write's result.
    int qrCode(const char* dados, int tamanho, int nivelCorrecao);

    // Money text: "." becomes "," (in `valor` too), then thousands dots are inserted six and
    // ten characters before the end of the returned copy when it is long enough.
    static QString formataValor(QString& valor);

private:
    int escreve(const QByteArray& bytes);

    int m_lastResult = -9999;
    QString m_texto;
    EscreverLer* m_escreverLer;
    int m_tamanho = 0;
};

} // namespace orn
