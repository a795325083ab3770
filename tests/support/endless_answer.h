#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

// A loopback peer that answers every connection with a status of 200 and a body that never ends,
// sending more whenever the client has taken what was sent. Runs on the thread's event loop.
class EndlessAnswer final {
public:
    // How the body is framed: in chunks, or with no length at all, ending only when the
    // connection does.
    enum class Framing { Chunked, UntilClosed };

    explicit EndlessAnswer(Framing framing = Framing::Chunked) : m_framing(framing) {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { m_hungUp = true; });
            socket->write(m_framing == Framing::Chunked
                              ? "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n"
                              : "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                "Connection: close\r\n\r\n");
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
                    sendMore(*socket);
            });
            sendMore(*socket);
        });
    }
    EndlessAnswer(const EndlessAnswer&) = delete;
    EndlessAnswer& operator=(const EndlessAnswer&) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Whether the client closed the connection while the answer was still coming.
    bool hungUp() const { return m_hungUp; }

private:
    void sendMore(QTcpSocket& socket) {
        const QByteArray bytes(64 * 1024, ' ');
        socket.write(m_framing == Framing::Chunked
                         ? QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n"
                         : bytes);
    }

    const Framing m_framing;
    QTcpServer m_server;
    bool m_hungUp = false;
};

} // namespace testsupport
