/*
 * Opens, checks and closes the printer link of the type set by defineTipo, which must be set
 * before abre; with no type set, abre returns -2. Serial and TCP opens create a fresh port or
 * socket, point m_dispositivo at it and then ask the printer its name through verificaModelo. USB
 * opens look the device up by vendor and product id from the model table. fecha and aberta consult
 * m_usb for USB and m_dispositivo for the others.
 */
#include "printer/core/conexao.h"

#include "printer/core/comandos.h"
#include "printer/core/grava_log.h"
#include "printer/core/modelo_impressora.h"

#include <QSerialPort>
#include <QTcpSocket>

namespace orn {

namespace {

// Applied once to the query leaving and once to the first answer bytes arriving.
constexpr int kEsperaModeloMs = 750;
constexpr int kEsperaConexaoMs = 2000;
constexpr int kTcpRecusado = -32;
// The only model that is asked with the label query and whose answer is cut at its first comma.
const QString kEtiqueta = QStringLiteral("PL096-30");

QString hex4(int value) {
    // For example, 0x1A gives "001A". A value above 0xFFFF yields more than four digits.
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

Conexao::Conexao() = default;

Conexao::~Conexao() {
    fecha();
}

QString Conexao::idUsb(const QString& modelo) {
    const ModeloImpressora* row = modeloPorNome(modelo);
    if (!row)
        return QStringLiteral("VID_&PID_");
    return QStringLiteral("VID_") + hex4(row->usbVid) + QStringLiteral("&PID_") + hex4(row->usbPid);
}

int Conexao::abre(const QString& conexao, const QString& modelo, int parametro) {
    switch (m_tipo) {
    case kUsb:
        return abreUsb(modelo);
    case kSerial:
        return abreSerial(conexao, modelo, parametro);
    case kTcp:
        return abreTcp(conexao, modelo, parametro);
    default:
        return -2;
    }
}

int Conexao::abreUsb(const QString& modelo) {
    platform::UsbPrinterOpen aberto = platform::openUsbPrinter(idUsb(modelo).toStdString());
    // Only -22 comes with a system error worth logging.
    if (aberto.result == -22)
        GravaLog(kInfo, QStringLiteral("ERRO DE ABERTURA DE PORTA:%1").arg(aberto.osError));
    m_usb = std::move(aberto.printer);
    return aberto.result;
}

int Conexao::abreSerial(const QString& porta, const QString& modelo, int baud) {
    // Assigning a new port here destroys any port held from an earlier call.
    m_serial = std::make_unique<QSerialPort>();
    m_serial->setPortName(porta);
    m_serial->setBaudRate(baud, QSerialPort::AllDirections);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_serial->open(QIODevice::ReadWrite)) {
        switch (m_serial->error()) {
        case QSerialPort::PermissionError:
            return -13;
        case QSerialPort::UnknownError:
            return -14;
        case QSerialPort::DeviceNotFoundError:
            return -12;
        default:
            // Any serial open error not listed maps to -9999.
            return -9999;
        }
    }
    // Set only after a successful open. If the check then fails, the pointer stays but the port is
    // closed, so aberta reports false.
    m_dispositivo = m_serial.get();
    const int verificado = verificaModelo(modelo);
    if (verificado != 0) {
        m_serial->flush();
        m_serial->close();
    }
    return verificado;
}

int Conexao::abreTcp(const QString& host, const QString& modelo, int porta) {
    m_tcp = std::make_unique<QTcpSocket>();
    // The unsigned cast turns a negative port into a huge value, so one comparison rejects both
    // sides of 0..65535.
    if (static_cast<unsigned>(porta) > 65535u)
        return -31;
    m_tcp->connectToHost(host, static_cast<quint16>(porta), QIODevice::ReadWrite,
                         QAbstractSocket::AnyIPProtocol);
    if (!m_tcp->waitForConnected(kEsperaConexaoMs)) {
        GravaLog(kFuncao, m_tcp->errorString());
        const auto erro = m_tcp->error();
        m_tcp->abort();
        // Refused (code 0, the same as success) and timed out get one fixed negative code.
        if (erro == QAbstractSocket::ConnectionRefusedError || erro == QAbstractSocket::SocketTimeoutError)
            return kTcpRecusado;
        // Any other socket error comes back as its non-negative enum value, so a negative sign
        // alone does not mark every failure.
        return static_cast<int>(erro);
    }
    m_dispositivo = m_tcp.get();
    const int verificado = verificaModelo(modelo);
    if (verificado != 0)
        m_tcp->close();
    return verificado;
}

int Conexao::verificaModelo(const QString& modelo) {
    // Exact, case-sensitive comparison with the label model name.
    const bool etiqueta = modelo == kEtiqueta;
    m_dispositivo->write(etiqueta ? CMD_IDENTIFICACAO_ETIQUETA : CMD_NOME_IMPRESSORA);
    m_dispositivo->waitForBytesWritten(kEsperaModeloMs);
    m_dispositivo->waitForReadyRead(kEsperaModeloMs);
    QByteArray bytes = m_dispositivo->readAll();
    // The answer is cut at its first zero byte, so padding after it never reaches the text.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QString resposta = QString::fromUtf8(bytes);
    if (etiqueta)
        resposta = resposta.section(QLatin1Char(','), 0, 0).remove(QChar(0x02));
    // The first table row named in the answer decides, so row order matters when several match.
    // The result is 0 if the answer also contains the requested model, else -3; an answer naming
    // no table model gives -5.
    for (const auto& row : MODELOS) {
        if (resposta.contains(QLatin1String(row.name), Qt::CaseInsensitive))
            return resposta.contains(modelo, Qt::CaseInsensitive) ? 0 : -3;
    }
    return -5;
}

int Conexao::fecha() {
    if (m_tipo == kUsb) {
        if (!m_usb)
            return -4;
        const int erro = m_usb->close();
        // The device is released only after a successful close, so a failed close can be tried
        // again.
        if (erro == 0)
            m_usb.reset();
        return erro;
    }
    // A serial or TCP link that was never opened counts as closed successfully.
    if (!m_dispositivo)
        return 0;
    if (m_dispositivo->isOpen()) {
        if (m_serial)
            m_serial->flush();
        m_dispositivo->close();
    }
    // Checked again after close, so a device that refused to close reports -9999.
    return m_dispositivo->isOpen() ? -9999 : 0;
}

bool Conexao::aberta() {
    if (m_tipo == kUsb)
        return m_usb != nullptr;
    if (!m_dispositivo || !m_dispositivo->isOpen())
        return false;
    if (m_tcp) {
        // Without an event loop the socket only learns of a dropped link when it looks.
        if (m_tcp->state() == QAbstractSocket::ConnectedState && m_tcp->bytesAvailable() == 0)
            m_tcp->waitForReadyRead(0);
        return m_tcp->state() == QAbstractSocket::ConnectedState;
    }
    // An open serial port counts as connected without probing the printer.
    return true;
}

} // namespace orn
