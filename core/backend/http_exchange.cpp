#include "core/backend/http_exchange.h"

#include "core/runtime/app_settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace api {
namespace {

QNetworkAccessManager& manager() {
    // Owned by the application object, so it goes before Qt's network stack does.
    static QPointer<QNetworkAccessManager> instance;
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
    built.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    built.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    built.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    built.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    built.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (request.url.scheme() == QLatin1String("https")) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        built.setSslConfiguration(tls);
    }
    built.setTransferTimeout(static_cast<int>(AppSettings::transferTimeout().count()));
    return built;
}

HttpResponse responseOf(QNetworkReply& reply) {
    HttpResponse response;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        response.status = status.toInt();
        response.contentType = reply.rawHeader("Content-Type");
        response.body = reply.readAll();
        return response;
    }
    // The transfer time-out aborts the reply, which then reports a cancellation.
    const bool timedOut = reply.error() == QNetworkReply::OperationCanceledError ||
                          reply.error() == QNetworkReply::TimeoutError;
    ApiError error;
    error.kind = timedOut ? ApiError::Kind::Timeout : ApiError::Kind::Network;
    error.message =
        timedOut ? QStringLiteral("Tempo esgotado sem resposta do servidor") : reply.errorString();
    response.failure = std::move(error);
    return response;
}

} // namespace

void HttpExchange::send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
    const QNetworkRequest built = networkRequest(request);
    QNetworkReply* reply = request.body ? manager().sendCustomRequest(built, request.method, *request.body)
                                        : manager().sendCustomRequest(built, request.method);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        done(responseOf(*reply));
    });
}

} // namespace api
