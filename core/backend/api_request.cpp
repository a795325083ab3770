/*
 * Builds one backend request, sends it through HttpExchange and turns the answer into a value or
 * an ApiError. exchange picks the session at send time and adds the base address, headers and
 * body, and the status is then checked against the expected one. On another status failureOf
 * builds the error by the FailureRule and adds the backend's own explanation, and readFailure
 * sorts exceptions thrown while reading into ApiError kinds.
 */
#include "core/backend/api_request.h"

#include "core/backend/api_service.h"
#include "core/records/company.h"
#include "core/records/json_read.h"
#include "core/runtime/app_settings.h"
#include "core/session/session_save_failure.h"
#include "core/store/store_error.h"
#include "core/text/bounded_text.h"
#include "core/text/json_document.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextCodec>

namespace api {
namespace {

Q_LOGGING_CATEGORY(lcApi, "quorvel.api")

const QString kUnknownError = QStringLiteral("Unknown error occurred.");

ApiError error(ApiError::Kind kind, QString message, int status) {
    ApiError failure;
    failure.kind = kind;
    failure.message = std::move(message);
    failure.status = status;
    return failure;
}

// The message is the text itself for a string and the JSON form otherwise, cut by boundedText:
// false gives "false", ["a","b"] gives ["a","b"]; the value itself is kept whole.
ApiError valueError(Json value, int status) {
    ApiError failure = error(ApiError::Kind::Value, QString(), status);
    failure.message = boundedText(value.is_string() ? QString::fromStdString(value.get<std::string>())
                                                    : QString::fromStdString(value.dump()));
    failure.value = std::move(value);
    return failure;
}

// Splits the content type on ';', matches the parameter name case-blind and drops quotes from its
// value: application/json; Charset="UTF-8" gives UTF-8. Empty when no charset is declared.
QString charsetOf(const QByteArray& contentType) {
    for (const QByteArray& parameter : contentType.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (trimmed.toLower().startsWith("charset="))
            return QString::fromLatin1(trimmed.mid(8).replace('"', ""));
    }
    return {};
}

// A request of a session that ended before it went out: nothing of it reached the backend.
HttpResponse sessionEnded() {
    HttpResponse response;
    response.failure =
        error(ApiError::Kind::Network,
              QStringLiteral("a sessão em que o pedido foi feito foi encerrada antes do envio"), 0);
    // Marked neverSent, so mayStillBeUnderWay is false and the caller may take it that no change
    // was made.
    response.failure->neverSent = true;
    return response;
}

// The member `key` of the error body; a Type error when the body is no object or lacks it.
Json errorMember(const Json& body, const char* key, int status) {
    if (!body.is_object() || !body.contains(key) || body[key].is_null())
        throw error(ApiError::Kind::Type,
                    QStringLiteral("Resposta de erro sem \"%1\"").arg(QLatin1String(key)), status);
    return body[key];
}

// A text, or the texts of a list joined, as much of it as a screen shows; empty for anything else.
QString explanationIn(const Json& value) {
    // A list keeps only its non-empty strings, each trimmed and joined with "; ": ["a", " b", 3,
    // ""] gives "a; b".
    if (value.is_string())
        return boundedText(QString::fromStdString(value.get<std::string>()).trimmed());
    QStringList texts;
    if (value.is_array())
        for (const Json& element : value)
            if (element.is_string() && !element.get_ref<const std::string&>().empty())
                texts.append(QString::fromStdString(element.get<std::string>()).trimmed());
    return boundedText(texts.join(QStringLiteral("; ")));
}

} // namespace

ApiRequest::ApiRequest(QByteArray method, QString path)
    : m_method(std::move(method)), m_path(std::move(path)) {}

ApiRequest& ApiRequest::query(const QString& key, const QString& value) {
    // The first pair opens with '?' and each later one with '&': query("q", "a b") then query("n",
    // "1") gives ?q=a%20b&n=1.
    m_query +=
        (m_query.isEmpty() ? "?" : "&") + QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    return *this;
}

ApiRequest& ApiRequest::body(Json body) {
    m_body = std::move(body);
    return *this;
}

ApiRequest& ApiRequest::expect(int status, Decoding decoding) {
    m_expected = status;
    m_decoding = decoding;
    return *this;
}

ApiRequest& ApiRequest::failWith(FailureRule rule) {
    m_rule = rule;
    return *this;
}

ApiRequest& ApiRequest::session(std::optional<ApiSession> session) {
    m_session = std::move(session);
    return *this;
}

ApiRequest& ApiRequest::changesData() {
    m_changesData = true;
    return *this;
}

void ApiRequest::exchange(std::function<void(const HttpResponse&)> done) const {
    // The stored session is read here, when the request goes out, not when it was built.
    const ApiSession session = m_session.value_or(ApiSession::stored());
    if (!session.lasts()) {
        qCInfo(lcApi) << "Not sent, its session has ended:" << m_method << m_path;
        // Queued so that `done` never runs inside exchange, just as with an answer that comes
        // later.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done = std::move(done)] { done(sessionEnded()); },
            Qt::QueuedConnection);
        return;
    }
    HttpRequest request;
    request.method = m_method;
    request.changesData = m_changesData || m_method != "GET";
    request.url =
        QUrl::fromEncoded(AppSettings::backendUrl().toUtf8() + m_path.toUtf8() + m_query, QUrl::StrictMode);
    for (auto [name, value] : ApiService::authHeader(session)) {
        // The charset is added to Content-Type only when a body goes with the request.
        if (m_body && name == QLatin1String("Content-Type"))
            value += QStringLiteral("; charset=utf-8");
        request.headers.append({name.toUtf8(), value.toUtf8()});
    }
    // Written compact, with non-ASCII characters left as UTF-8 rather than escaped, and invalid
    // UTF-8 in a string replaced instead of throwing.
    if (m_body)
        request.body =
            QByteArray::fromStdString(m_body->dump(-1, ' ', false, Json::error_handler_t::replace));
    HttpExchange::send(request, std::move(done));
}

ApiFuture<bool> ApiRequest::send() const {
    ApiFuture<bool> future;
    // The lambda holds a copy of the request, so the expected status and rule are still there when
    // the answer comes.
    exchange([*this, future](const HttpResponse& response) {
        // A transport failure is checked first; on the expected status the body is never read.
        if (response.failure)
            future.complete(*response.failure);
        else if (response.status != m_expected)
            future.complete(failureOf(response));
        else
            future.complete(true);
    });
    return future;
}

ApiError ApiRequest::failureOf(const HttpResponse& response) const {
    ApiError failure = failureByRule(response);
    const char* ownMember = m_rule == FailureRule::Message          ? "message"
                            : m_rule == FailureRule::ErrorOrUnknown ? "error"
                                                                    : "messages";
    failure.backendMessage = backendMessage(response, ownMember);
    failure.jsonAnswer = isJsonObject(response, Decoding::Declared);
    return failure;
}

ApiError ApiRequest::failureByRule(const HttpResponse& response) const {
    const int status = response.status;
    // The False rule gives false without reading the body, so even a non-JSON error page fails
    // with false.
    if (m_rule == FailureRule::False)
        return valueError(false, status);
    try {
        const Json body = document(response, Decoding::Declared);
        switch (m_rule) {
        case FailureRule::Message:
            return valueError(errorMember(body, "message", status), status);
        case FailureRule::ErrorOrUnknown:
            // A missing "error" is no Type error here: it gives the "Unknown error occurred."
            // text.
            return body.is_object() && body.contains("error")
                       ? valueError(body["error"], status)
                       : valueError(kUnknownError.toStdString(), status);
        // The message is the text form of "messages" as valueError writes it; the value itself is
        // not kept, since the kind is Exception.
        case FailureRule::Exception: {
            const Json messages = errorMember(body, "messages", status);
            return error(ApiError::Kind::Exception, valueError(messages, status).message, status);
        }
        default:
            return valueError(errorMember(body, "messages", status), status);
        }
    } catch (const ApiError& failure) {
        // An error body that is not JSON still ends in the "Unknown error" of that operation.
        if (m_rule == FailureRule::ErrorOrUnknown)
            return valueError(kUnknownError.toStdString(), status);
        // Otherwise the Format error of a non-JSON body or the Type error of a missing member is
        // itself the failure.
        return failure;
    }
}

// A body that fails to parse or is no object gives empty. The first key with non-empty text wins:
// with ownMember "messages" and {"messages": [], "error": "x"}, the empty list is passed over and
// "x" is returned.
QString ApiRequest::backendMessage(const HttpResponse& response, const char* ownMember) {
    Json body;
    try {
        body = document(response, Decoding::Declared);
    } catch (const ApiError&) {
        return {};
    }
    if (!body.is_object())
        return {};
    for (const char* key : {ownMember, "messages", "message", "error"}) {
        const QString text = explanationIn(body.value(key, Json()));
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// With Declared and a charset Qt knows, the body is converted from that charset and handed on as
// UTF-8; an unknown or missing charset, or Utf8, hands on the raw bytes, read as UTF-8.
Json ApiRequest::document(const HttpResponse& response, Decoding decoding) {
    QTextCodec* codec = nullptr;
    if (decoding == Decoding::Declared) {
        const QString charset = charsetOf(response.contentType);
        if (!charset.isEmpty())
            codec = QTextCodec::codecForName(charset.toLatin1());
    }
    const std::string text =
        codec ? codec->toUnicode(response.body).toStdString() : response.body.toStdString();
    std::optional<Json> parsed = parseJsonDocument(text);
    if (!parsed)
        throw error(ApiError::Kind::Format, QStringLiteral("A resposta do servidor não é JSON"),
                    response.status);
    return std::move(*parsed);
}

bool ApiRequest::isJsonObject(const HttpResponse& response, Decoding decoding) {
    try {
        return document(response, decoding).is_object();
    } catch (const ApiError&) {
        return false;
    }
}

const Json& ApiRequest::memberAt(const Json& document, std::initializer_list<const char*> path) {
    const Json* node = &document;
    for (const char* step : path) {
        // The status is left 0 here; readFailure fills in the response's status when the error
        // reaches it.
        if (!node->is_object() || !node->contains(step))
            throw error(ApiError::Kind::Type, QStringLiteral("Resposta sem \"%1\"").arg(QLatin1String(step)),
                        0);
        node = &(*node)[step];
    }
    return *node;
}

void ApiRequest::logDroppedRecords(int count) {
    qCWarning(lcApi) << count << "record(s) without an id left out of a list answer";
}

// The exception is rethrown so it can be sorted by type. An ApiError is kept, a store failure
// becomes Storage with sessionSaveFailure's text, a RecordReadError becomes Format when BadFormat
// and Type otherwise, and any other std::exception, such as a JSON kind mismatch, becomes Type.
ApiError ApiRequest::readFailure(std::exception_ptr failure, int status) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError& known) {
        ApiError withStatus = known;
        if (withStatus.status == 0)
            withStatus.status = status;
        return withStatus;
    } catch (const store::StoreError& unsaved) {
        return error(ApiError::Kind::Storage, sessionSaveFailure(unsaved), status);
    } catch (const RecordReadError& record) {
        const auto kind =
            record.kind() == RecordReadError::Kind::BadFormat ? ApiError::Kind::Format : ApiError::Kind::Type;
        return error(kind, QString::fromStdString(record.what()), status);
    } catch (const std::exception& other) {
        return error(ApiError::Kind::Type, QString::fromStdString(other.what()), status);
    }
}

} // namespace api
