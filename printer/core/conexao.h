#pragma once

#include "platform/usb_printer.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class QIODevice;
class QSerialPort;
class QTcpSocket;

namespace orn {

// The library's one link to a printer: USB printer class (1), serial port (2) or TCP (3).
// Opens the link, confirms on serial and TCP links that the printer is the named model, tells
// whether the link is open, and closes it. Owns the port, socket or USB device it opens.
// Everything runs on the caller's thread.
class Conexao final {
public:
    static constexpr int kUsb = 1;
    static constexpr int kSerial = 2;
    static constexpr int kTcp = 3;

    Conexao();
    ~Conexao();
    Q_DISABLE_COPY_MOVE(Conexao)

    void defineTipo(int tipo) { m_tipo = tipo; }
    int tipo() const { return m_tipo; }

    // Opens the link of the current type. `conexao` is the port name or host exactly as the
    // caller wrote it (device paths are case-sensitive), `modelo` an upper-case model name
    // of the model table, `parametro` the baud rate or TCP port. Returns 0 when open (and the
    // model confirmed on serial and TCP), else: -3 another model, -5 no model answer within
    // 750 ms, -12/-13/-14/-9999 serial open errors, -21/-22 USB (or a positive system code of
    // the enumeration), -31 TCP port outside 0..65535, -32 TCP refused or timed out, or
    // another socket error code. A failed open leaves the link closed.
    int abre(const QString& conexao, const QString& modelo, int parametro);

    // Closes the link: 0; -4 (USB without a device); a system error code; -9999 when the
    // device still reports open.
    int fecha();

    // True when the link is open; a TCP link the peer has dropped counts as closed.
    bool aberta();

    // The open serial port or socket, or null; the USB device, or null.
    QIODevice* dispositivo() const { return m_dispositivo; }
    platform::UsbPrinter* usb() const { return m_usb.get(); }

    // The hardware-id match text of a model, "VID_XXXX&PID_YYYY"; digit groups empty when
    // the model is unknown.
    static QString idUsb(const QString& modelo);

private:
    int abreUsb(const QString& modelo);
    int abreSerial(const QString& porta, const QString& modelo, int baud);
    int abreTcp(const QString& host, const QString& modelo, int porta);
    int verificaModelo(const QString& modelo);

    std::unique_ptr<QSerialPort> m_serial;
    std::unique_ptr<QTcpSocket> m_tcp;
    QIODevice* m_dispositivo = nullptr;
    std::unique_ptr<platform::UsbPrinter> m_usb;
    int m_tipo = 0;
};

} // namespace orn
