#pragma once

#include <QString>
#include <QTcpServer>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A loopback HTTP proxy between the application and the backend stand-in that loses what a
// network loses. It forwards each request to the stand-in and the answer back, except for the
// requests it is told to lose:
// - Loss::Answer: the request reaches the stand-in, which does the work; once its whole answer has
//   come back, the proxy closes the client's connection without passing a byte of it on;
// - Loss::Request: the proxy closes the client's connection as soon as the request has arrived;
//   nothing reaches the stand-in.
// One request per connection: the stand-in is asked to close after its answer, which tells the
// client so. Works through the event loop of the thread that made it.
class LossyProxy final {
public:
    enum class Loss { Answer, Request };

    explicit LossyProxy(int backendPort);
    LossyProxy(const LossyProxy&) = delete;
    LossyProxy& operator=(const LossyProxy&) = delete;

    // The address the application is to use as its backend.
    QString url() const;
    // Loses the next `count` requests with `method` on `path` (the target without its query).
    void lose(const std::string& method, const std::string& path, Loss loss, int count = 1);
    // Forgets the losses it was told of and has not made yet.
    void clear() { m_rules.clear(); }
    // "METHOD target" of every request that reached the proxy, in order of arrival.
    const std::vector<std::string>& received() const { return m_received; }

private:
    struct Request {
        std::string method;
        std::string target;
        QByteArray bytes; // as the client sent it, its "Connection" header replaced by "close"
    };
    struct Rule {
        Loss loss;
        int count;
    };

    void serve(class QTcpSocket* client);
    void handle(QTcpSocket* client, const Request& request);
    void forward(QTcpSocket* client, const Request& request, bool passAnswerOn);

    QTcpServer m_server;
    int m_backendPort;
    std::map<std::pair<std::string, std::string>, Rule> m_rules;
    std::vector<std::string> m_received;
};

} // namespace testsupport
