#include "core/backend/http_exchange.h"

#include "core/backend/answer_body.h"
#include "core/backend/one_shot_body.h"
#include "core/runtime/app_settings.h"
#include "core/runtime/scheduler.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <memory>

namespace api {
namespace {

Q_LOGGING_CATEGORY(lcHttp, "quorvel.http")

// Each manager keeps its own pool of connections: requests that change data get one apart, so
// that no connection a read left open is ever used for them.
enum class Pool { Reads, Writes };

QNetworkAccessManager& manager(Pool pool) {
    // Owned by the application object, so they go before Qt's network stack does.
    static QPointer<QNetworkAccessManager> instances[2];
    QPointer<QNetworkAccessManager>& instance = instances[pool == Pool::Writes ? 1 : 0];
    if (!instance) {
        instance = new QNetworkAccessManager(QCoreApplication::instance());
        instance->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *instance;
}

QNetworkRequest networkRequest(const HttpRequest& request) {
    QNetworkRequest built(request.url);
    for (const auto& [name, value] : request.headers)
        built.setRawHeader(name, value);
    // Asked for by name, a packed answer reaches us packed: left to Qt, it would be unpacked whole,
    // however large, before a byte of it could be measured against the answer cap.
    built.setRawHeader("Accept-Encoding", "gzip, deflate");
    built.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                               : QNetworkRequest::ManualRedirectPolicy);
    built.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    built.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    built.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    built.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (request.url.scheme() == QLatin1String("https")) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        built.setSslConfiguration(tls);
    }
    return built;
}

ApiError failure(ApiError::Kind kind, QString message) {
    ApiError error;
    error.kind = kind;
    error.message = std::move(message);
    return error;
}

// Qt's error texts are English and meant for developers: the operator reads these.
QString networkReason(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("o servidor recusou a conexão");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("o servidor encerrou a conexão antes de responder");
    case QNetworkReply::ContentReSendError:
        // A request that changes data is not resent when its connection drops.
        return QStringLiteral("a conexão caiu antes da resposta do servidor");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("servidor não encontrado");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("falha na conexão segura com o servidor");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("sem conexão com a rede");
    default:
        return QStringLiteral("falha de conexão com o servidor");
    }
}

// Errors of the connection, the proxy or the framing of the answer: whatever status came before
// them, the answer did not arrive whole. The other codes restate an error status (Qt gives 400 as
// a protocol error).
bool answerCutShort(QNetworkReply::NetworkError error) {
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ProtocolFailure;
}

// The request's bytes are written only once the connection (and its TLS) is up: these end the
// exchange before that.
bool failedBeforeSending(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
           error == QNetworkReply::SslHandshakeFailedError;
}

// Qt may end an error answer whose connection closed early as a plain error status, cut or not:
// a body shorter than the length its headers declared did not arrive whole all the same.
bool bodyCutShort(const QNetworkReply& reply, const AnswerBody& body) {
    bool declared = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
    return declared && body.arrived() < length;
}

HttpResponse failed(ApiError why) {
    HttpResponse response;
    response.failure = std::move(why);
    return response;
}

HttpResponse noWholeAnswer(const QNetworkReply& reply, QNetworkReply::NetworkError error) {
    qCInfo(lcHttp) << "No whole answer from" << reply.url().path() << ":" << networkReason(error);
    ApiError why = failure(ApiError::Kind::Network, networkReason(error));
    why.neverSent = failedBeforeSending(error);
    return failed(std::move(why));
}

ApiError tooLarge() {
    return failure(ApiError::Kind::TooLarge, QStringLiteral("Resposta do servidor grande demais"));
}

// A packed body that cannot be unpacked, or whose stream stops short, is an answer that did not
// arrive as it was sent: after a request that changes data, the change may have been made.
HttpResponse damagedAnswer(const QNetworkReply& reply) {
    qCInfo(lcHttp) << "Damaged packed answer from" << reply.url().path();
    return failed(failure(ApiError::Kind::Network, QStringLiteral("resposta do servidor corrompida")));
}

// `body`: what was taken out of the reply as it came; the rest is taken now.
HttpResponse responseOf(QNetworkReply& reply, AnswerBody& body) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || answerCutShort(reply.error()))
        return noWholeAnswer(reply, reply.error());
    body.take(reply.readAll());
    if (body.pastCap())
        return failed(tooLarge());
    if (bodyCutShort(reply, body))
        return noWholeAnswer(reply, QNetworkReply::RemoteHostClosedError);
    if (body.damaged())
        return damagedAnswer(reply);
    HttpResponse response;
    response.body = std::move(body.bytes());
    response.status = status.toInt();
    response.contentType = reply.rawHeader("Content-Type");
    return response;
}

QNetworkReply* sendOnce(const HttpRequest& request) {
    QNetworkRequest built = networkRequest(request);
    const QByteArray bytes = request.body.value_or(QByteArray());
    built.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    built.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    built.setRawHeader("Connection", "close");
    auto* body = new OneShotBody(bytes);
    QNetworkReply* reply = manager(Pool::Writes).sendCustomRequest(built, request.method, body);
    body->setParent(reply);
    return reply;
}

QNetworkReply* sendResendable(const HttpRequest& request) {
    const QNetworkRequest built = networkRequest(request);
    return request.body ? manager(Pool::Reads).sendCustomRequest(built, request.method, *request.body)
                        : manager(Pool::Reads).sendCustomRequest(built, request.method);
}

// One exchange under way: who to tell, why it was cut short when it was, and the body so far.
struct Exchange {
    std::function<void(const HttpResponse&)> done;
    qint64 cap = AppSettings::answerCap();
    std::optional<ApiError> cut;
    std::optional<AnswerBody> body; // from the first bytes of the body, once its coding is known

    AnswerBody& bodyOf(const QNetworkReply& reply) {
        if (!body)
            body.emplace(reply.rawHeader("Content-Encoding"), cap);
        return *body;
    }
};

void cutShort(QNetworkReply* reply, Exchange& exchange, ApiError why) {
    if (exchange.cut || reply->isFinished())
        return;
    exchange.cut = std::move(why);
    reply->abort(); // finishes the reply, whose handler reports `cut`
}

void enforceSizeCap(QNetworkReply* reply, const std::shared_ptr<Exchange>& exchange) {
    const qint64 cap = exchange->cap;
    const auto refuse = [reply, exchange] { cutShort(reply, *exchange, tooLarge()); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuse, cap] {
        bool declared = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
        if (declared && length > cap)
            refuse();
    });
    // A packed body is measured as it unpacks (see AnswerBody), so a small answer that would
    // unpack into a huge one is stopped at the cap. Qt holds readyRead back for as long as more
    // data is on its way from its network thread, so a peer that streams without pause would
    // never be measured: a buffer one byte above the cap makes Qt stop there, and the answer is
    // measured. Each piece is taken out as it comes, as Qt's network thread hands on more only
    // once what it handed on is read: left in the buffer, an answer without a length could stall
    // short of the cap and wait for the deadline rather than be refused as too large.
    reply->setReadBufferSize(cap + 1);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, exchange, refuse] {
        AnswerBody& body = exchange->bodyOf(*reply);
        body.take(reply->readAll());
        if (body.pastCap())
            refuse();
    });
}

} // namespace

void HttpExchange::send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
    QNetworkReply* reply = request.changesData ? sendOnce(request) : sendResendable(request);
    auto exchange = std::make_shared<Exchange>();
    exchange->done = std::move(done);
    // The deadline's task lives as long as this object, which goes the moment the reply ends.
    auto* deadline = new QObject(reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, exchange, deadline] {
        delete deadline;
        reply->deleteLater();
        exchange->done(exchange->cut ? failed(*exchange->cut) : responseOf(*reply, exchange->bodyOf(*reply)));
    });
    enforceSizeCap(reply, exchange);
    // A timer may keep its task until its time is up, context gone or not: the task does not keep
    // the exchange, so whatever the caller's handler holds goes as soon as the reply ends.
    runtime::Scheduler::instance().after(
        AppSettings::requestDeadline(), deadline, [reply, weak = std::weak_ptr<Exchange>(exchange)] {
            if (const std::shared_ptr<Exchange> live = weak.lock())
                cutShort(reply, *live,
                         failure(ApiError::Kind::Timeout,
                                 QStringLiteral("tempo esgotado sem resposta do servidor")));
        });
}

} // namespace api
