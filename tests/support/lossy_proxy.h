#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <optional>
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
//   nothing reaches the stand-in;
// - Loss::Held: the request reaches the stand-in, which does the work; its answer is held back
//   until releaseHeld(), as from a slow network;
// - Loss::RequestHeld: the request is held back before the stand-in, as by a slow network or a
//   busy backend: nothing reaches it until releaseHeld(), then it does the work, and its answer
//   goes to the client if that still waits for it;
// and, with replaceAnswer(), the stand-in does the work and the client gets other bytes in place of
// its answer (an empty body, a body cut short, a 500); with answerThenHold(), the client gets other
// bytes at once, as from a gateway that answers for the backend, while the request is held back
// before the stand-in until releaseHeld().
// One request per connection: the stand-in is asked to close after its answer, which tells the
// client so. Works through the event loop of the thread that made it.
class LossyProxy final {
public:
    enum class Loss { Answer, Request, Held, RequestHeld };

    explicit LossyProxy(int backendPort);
    LossyProxy(const LossyProxy&) = delete;
    LossyProxy& operator=(const LossyProxy&) = delete;

    // The address the application is to use as its backend.
    QString url() const;
    // Loses the next `count` requests with `method` on `path` (the target without its query).
    void lose(const std::string& method, const std::string& path, Loss loss, int count = 1);
    // The next `count` requests with `method` on `path` reach the stand-in, and the client gets
    // `answer` (a whole HTTP answer as raw bytes, or the start of one), then the connection closes.
    void replaceAnswer(const std::string& method, const std::string& path, const QByteArray& answer,
                       int count = 1);
    // The next `count` requests with `method` on `path` get `answer` at once and the connection
    // closes; each request is held back and reaches the stand-in, which then does the work, only
    // with releaseHeld(). Its answer goes nowhere.
    void answerThenHold(const std::string& method, const std::string& path, const QByteArray& answer,
                        int count = 1);
    // Passes on every answer and request held so far (Loss::Held, Loss::RequestHeld); returns how
    // many.
    int releaseHeld();
    // Closes the client's connection of every answer and request held so far, as a network that
    // drops them: a held request never reaches the stand-in. Returns how many.
    int dropHeld();
    // How many answers and requests are held now.
    int held() const;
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
        std::optional<Loss> loss; // none: the answer is replaced by `answer`
        QByteArray answer;
        int count;
        bool answeredAtOnce = false; // `answer` goes before the request reaches the stand-in
    };
    // What becomes of the stand-in's answer.
    struct Delivery {
        enum class Kind { PassOn, Drop, Hold, Replace } kind = Kind::PassOn;
        QByteArray replacement;
    };
    struct HeldAnswer {
        QPointer<QTcpSocket> client;
        QByteArray answer;
    };
    struct HeldRequest {
        QPointer<QTcpSocket> client;
        Request request;
    };

    void serve(class QTcpSocket* client);
    void handle(QTcpSocket* client, const Request& request);
    // `client` is null once the client has gone: the request still reaches the stand-in.
    void forward(QTcpSocket* client, const Request& request, const Delivery& delivery);
    void deliver(const QPointer<QTcpSocket>& client, const QByteArray& answer, const Delivery& delivery);

    QTcpServer m_server;
    int m_backendPort;
    std::map<std::pair<std::string, std::string>, Rule> m_rules;
    std::vector<std::string> m_received;
    std::vector<HeldAnswer> m_held;
    std::vector<HeldRequest> m_heldRequests;
};

} // namespace testsupport
