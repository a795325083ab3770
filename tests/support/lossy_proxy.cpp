#include "support/lossy_proxy.h"

#include <QTcpSocket>

#include <memory>
#include <optional>
#include <stdexcept>

namespace testsupport {
namespace {

// The request at the start of `buffer` once it has arrived whole (its headers and the body of
// its Content-Length); nullopt while more is to come.
std::optional<QByteArray> wholeRequest(const QByteArray& buffer) {
    // Example: headers ending at index 100 with Content-Length: 20 give a total of 124 bytes. A
    // buffer of 110 bytes yields nullopt, and one of 130 yields its first 124. Without that header
    // the body counts as empty.
    const int headersEnd = buffer.indexOf("\r\n\r\n");
    if (headersEnd < 0)
        return std::nullopt;
    qsizetype bodyLength = 0;
    // Lines are split on '\n' only, so trimmed() drops their '\r'; mid(15) skips the 15 characters
    // of "content-length:".
    for (const QByteArray& line : buffer.left(headersEnd).split('\n'))
        if (line.toLower().startsWith("content-length:"))
            bodyLength = line.mid(15).trimmed().toLongLong();
    const qsizetype total = headersEnd + 4 + bodyLength;
    if (buffer.size() < total)
        return std::nullopt;
    return buffer.left(total);
}

// The same request asking the peer to close the connection after its answer.
QByteArray closingAfterAnswer(const QByteArray& request) {
    const int headersEnd = request.indexOf("\r\n\r\n");
    QByteArray rewritten;
    // Every Connection header is dropped and each kept line is rewritten with CRLF, so exactly one
    // "Connection: close" goes out, followed by the body unchanged.
    for (const QByteArray& line : request.left(headersEnd).split('\n'))
        if (!line.toLower().startsWith("connection:"))
            rewritten += line.trimmed() + "\r\n";
    return rewritten + "Connection: close\r\n\r\n" + request.mid(headersEnd + 4);
}

} // namespace

LossyProxy::LossyProxy(int backendPort) : m_backendPort(backendPort) {
    if (!m_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the proxy cannot listen on loopback");
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        // One signal may stand for several pending connections, so all of them are taken.
        while (QTcpSocket* client = m_server.nextPendingConnection())
            serve(client);
    });
}

QString LossyProxy::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LossyProxy::lose(const std::string& method, const std::string& path, Loss loss, int count) {
    // A new rule for the same method and path replaces the old one, remaining count included.
    m_rules[{method, path}] = Rule{loss, QByteArray(), count};
}

void LossyProxy::replaceAnswer(const std::string& method, const std::string& path, const QByteArray& answer,
                               int count) {
    m_rules[{method, path}] = Rule{std::nullopt, answer, count};
}

void LossyProxy::answerThenHold(const std::string& method, const std::string& path, const QByteArray& answer,
                                int count) {
    m_rules[{method, path}] = Rule{std::nullopt, answer, count, true};
}

int LossyProxy::releaseHeld() {
    std::vector<HeldAnswer> held;
    // Both lists are emptied before anything is passed on, so the count covers only what was held
    // when the call began.
    held.swap(m_held);
    std::vector<HeldRequest> heldRequests;
    heldRequests.swap(m_heldRequests);
    for (const HeldAnswer& each : held)
        if (each.client) {
            each.client->write(each.answer);
            each.client->disconnectFromHost();
        }
    for (const HeldRequest& each : heldRequests)
        forward(each.client, each.request, {});
    // The count includes held answers whose client has gone and answerThenHold requests, whose
    // client is null.
    return static_cast<int>(held.size() + heldRequests.size());
}

int LossyProxy::dropHeld() {
    const int dropped = held();
    for (const HeldAnswer& each : m_held)
        if (each.client)
            each.client->abort();
    for (const HeldRequest& each : m_heldRequests)
        if (each.client)
            each.client->abort();
    m_held.clear();
    m_heldRequests.clear();
    return dropped;
}

int LossyProxy::held() const {
    return static_cast<int>(m_held.size() + m_heldRequests.size());
}

void LossyProxy::serve(QTcpSocket* client) {
    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    // The lambda shares the buffer, so bytes from successive readyRead signals add up until a
    // whole request is there.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, buffer] {
        *buffer += client->readAll();
        const std::optional<QByteArray> whole = wholeRequest(*buffer);
        if (!whole)
            return;
        // One request per connection: what follows it is not read.
        QObject::disconnect(client, &QTcpSocket::readyRead, client, nullptr);
        // "GET /items?page=2 HTTP/1.1" gives method "GET" and target "/items?page=2"; a line with
        // missing parts gives empty strings through value().
        const QList<QByteArray> requestLine = whole->left(whole->indexOf("\r\n")).split(' ');
        handle(client, {requestLine.value(0).toStdString(), requestLine.value(1).toStdString(),
                        closingAfterAnswer(*whole)});
    });
}

void LossyProxy::handle(QTcpSocket* client, const Request& request) {
    m_received.push_back(request.method + " " + request.target);
    // "/items?page=2" is matched as "/items". A rule whose count has reached zero stays in the map
    // but no longer applies.
    const std::string path = request.target.substr(0, request.target.find('?'));
    const auto rule = m_rules.find({request.method, path});
    if (rule == m_rules.end() || rule->second.count == 0)
        return forward(client, request, {});
    --rule->second.count;
    // This is checked before the loss, because an answerThenHold rule has no loss and would
    // otherwise be taken for a replaced answer. Its request is held with a null client, so its
    // answer, once released, goes nowhere.
    if (rule->second.answeredAtOnce) {
        client->write(rule->second.answer);
        client->disconnectFromHost();
        m_heldRequests.push_back({nullptr, request});
        return;
    }
    if (!rule->second.loss)
        return forward(client, request, {Delivery::Kind::Replace, rule->second.answer});
    switch (*rule->second.loss) {
    case Loss::Request:
        return client->disconnectFromHost();
    case Loss::Answer:
        return forward(client, request, {Delivery::Kind::Drop, {}});
    case Loss::Held:
        return forward(client, request, {Delivery::Kind::Hold, {}});
    case Loss::RequestHeld:
        m_heldRequests.push_back({client, request});
        return;
    }
}

void LossyProxy::forward(QTcpSocket* client, const Request& request, const Delivery& delivery) {
    // Parented to the client, the backend socket is deleted along with it; with no client it hangs
    // off the server. `to` turns null once the client is deleted.
    auto* backend = new QTcpSocket(client ? static_cast<QObject*>(client) : &m_server);
    const QPointer<QTcpSocket> to(client);
    auto answer = std::make_shared<QByteArray>();
    QObject::connect(backend, &QTcpSocket::connected, backend,
                     [backend, bytes = request.bytes] { backend->write(bytes); });
    // An answer passed on goes as it comes; the others are whole before anything is done with them.
    QObject::connect(backend, &QTcpSocket::readyRead, backend, [backend, to, answer, delivery] {
        if (delivery.kind != Delivery::Kind::PassOn)
            *answer += backend->readAll();
        else if (const QByteArray bytes = backend->readAll(); to)
            to->write(bytes);
    });
    // The stand-in closes once its answer is whole.
    QObject::connect(backend, &QTcpSocket::disconnected, backend, [this, backend, to, answer, delivery] {
        *answer += backend->readAll();
        deliver(to, *answer, delivery);
        backend->deleteLater();
    });
    backend->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_backendPort));
}

void LossyProxy::deliver(const QPointer<QTcpSocket>& client, const QByteArray& answer,
                         const Delivery& delivery) {
    // A client that went away gets nothing, and no held answer is kept for it.
    if (!client)
        return;
    switch (delivery.kind) {
    case Delivery::Kind::PassOn:
        client->write(answer); // what came after the last readyRead
        break;
    case Delivery::Kind::Replace:
        client->write(delivery.replacement);
        break;
    // A held answer keeps its connection open, since this returns before the disconnect below.
    case Delivery::Kind::Hold:
        m_held.push_back({client, answer});
        return;
    case Delivery::Kind::Drop:
        break;
    }
    client->disconnectFromHost();
}

} // namespace testsupport
