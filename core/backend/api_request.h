#pragma once

#include "core/backend/api_session.h"
#include "core/backend/aside.h"
#include "core/backend/http_exchange.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace api {

// How a success body is turned into text.
enum class Decoding {
    Utf8,     // as UTF-8, whatever the content type says
    Declared, // by the "charset" of the content type; UTF-8 when none is declared or it is unknown
};

// What a call fails with when the status is not the expected one.
enum class FailureRule {
    Messages,       // the value of the member "messages"
    Message,        // the value of the member "message"
    ErrorOrUnknown, // the value of "error" when present, else the text "Unknown error occurred."
    False,          // the boolean false; the body is not read
    Exception,      // an exception whose message is the text of "messages"
};

// One request of the backend client: method, path, query and body, the one status that counts
// as success, and how answers are read. The base address and the four headers are added when
// the request is sent: the headers read from the store at that moment, unless a session is
// given explicitly (the sign-in speaks for none, and sends its new token before storing it; a sale
// keeps the session it was paid in, a step of the counter the one it was asked in). A request whose
// session has ended by then is not sent.
class ApiRequest final {
public:
    ApiRequest(QByteArray method, QString path);

    // Adds key=value to the query, in call order; the value is percent-encoded (UTF-8,
    // everything outside the unreserved characters).
    ApiRequest& query(const QString& key, const QString& value);
    // The JSON body, written with its keys in their order and sent as UTF-8.
    ApiRequest& body(Json body);
    ApiRequest& expect(int status, Decoding decoding = Decoding::Declared);
    ApiRequest& failWith(FailureRule rule);
    // Speaks for `session` instead of the stored one; none: the stored one.
    ApiRequest& session(std::optional<ApiSession> session);
    // Marks a GET that changes data on the backend; a POST, PUT or DELETE always does. Such a
    // request is sent once at most (HttpExchange).
    ApiRequest& changesData();

    // On the expected status: `read` takes the decoded JSON document and gives the result; a
    // failure inside it (a missing member, a record of the wrong shape) is a Type or Format error.
    template <class T> ApiFuture<T> fetch(std::function<T(const Json&)> read) const {
        return onExpectedStatus<T>([decoding = m_decoding, read = std::move(read)](
                                       const HttpResponse& response, ApiFuture<T> future) {
            future.complete(answerRead(response, decoding, read));
        });
    }
    // As fetch, but the answer on the expected status is decoded, parsed and read on a worker
    // thread (runAside), and its body let go there: for an answer that runs to megabytes, which
    // would hold the window up. `read` uses nothing but the document it is given.
    template <class T> ApiFuture<T> fetchAside(std::function<T(const Json&)> read) const {
        return onExpectedStatus<T>([decoding = m_decoding, read = std::move(read)](
                                       const HttpResponse& response, ApiFuture<T> future) {
            runAside<ApiResult<T>>(
                [response, decoding, read] { return answerRead(response, decoding, read); },
                [future](ApiResult<T> result) { future.complete(std::move(result)); });
        });
    }
    // On the expected status: true; the body is not read.
    ApiFuture<bool> send() const;
    // As send, with what `note` finds in the answer on the expected status: none when the body is
    // no JSON or `note` finds nothing there (or throws). Such an answer is a success all the same.
    template <class T>
    ApiFuture<std::optional<T>> sendNoting(std::function<std::optional<T>(const Json&)> note) const {
        return onExpectedStatus<std::optional<T>>(
            [decoding = m_decoding, note = std::move(note)](const HttpResponse& response,
                                                            ApiFuture<std::optional<T>> future) {
                future.complete(notedIn(response, decoding, note));
            });
    }
    // The raw exchange, for operations with their own status rules.
    void exchange(std::function<void(const HttpResponse&)> done) const;

    // The failure of a response whose status is not the expected one, by this request's rule,
    // with the backend's explanation when the answer holds one, and whether it was a JSON object.
    ApiError failureOf(const HttpResponse& response) const;
    // The explanation an error answer holds: the text (or texts) of `ownMember`, else of its
    // "messages", "message" or "error", the first present, cut to what a screen shows
    // (boundedText); empty when the answer is no JSON object or has none.
    static QString backendMessage(const HttpResponse& response, const char* ownMember = "messages");
    // The body decoded and parsed; throws ApiError (Format) when it is not JSON or nests deeper
    // than any answer does (parseJsonDocument).
    static Json document(const HttpResponse& response, Decoding decoding);
    // Whether the body is a JSON object, the form of every answer of the backend's own.
    static bool isJsonObject(const HttpResponse& response, Decoding decoding);
    // The member at `path` inside `document` ({"content", "sales"}); throws ApiError (Type) when a
    // step is missing or is not an object.
    static const Json& memberAt(const Json& document, std::initializer_list<const char*> path);
    // A reader that takes the list at `path` with a record list reader. A record without its id
    // cannot be shown, picked or acted on: it is left out of the list (and logged), while the rest
    // of the list stands. Records that have no id field are all kept.
    template <class R>
    static std::function<QList<R>(const Json&)> listAt(QList<R> (*reader)(const Json&),
                                                       std::initializer_list<const char*> path) {
        std::vector<const char*> steps(path);
        return [reader, steps](const Json& document) {
            const Json* node = &document;
            for (const char* step : steps)
                node = &memberAt(*node, {step});
            QList<R> records = reader(*node);
            if constexpr (requires(const R& record) { record.id.has_value(); }) {
                const auto kept = std::remove_if(records.begin(), records.end(),
                                                 [](const R& record) { return !record.id; });
                if (kept != records.end()) {
                    logDroppedRecords(static_cast<int>(records.end() - kept));
                    records.erase(kept, records.end());
                }
            }
            return records;
        };
    }
    // The error for an exception thrown while reading an answer or storing what it carried.
    static ApiError readFailure(std::exception_ptr failure, int status);

private:
    // Exchanges the request: a failure, or a status other than the expected one, completes the
    // call by this request's rule; an answer on the expected status goes to `onAnswer`.
    template <class T>
    ApiFuture<T> onExpectedStatus(std::function<void(const HttpResponse&, ApiFuture<T>)> onAnswer) const {
        ApiFuture<T> future;
        exchange([*this, future, onAnswer = std::move(onAnswer)](const HttpResponse& response) {
            if (response.failure)
                return future.complete(*response.failure);
            if (response.status != m_expected)
                return future.complete(failureOf(response));
            onAnswer(response, future);
        });
        return future;
    }
    template <class T>
    static ApiResult<T> answerRead(const HttpResponse& response, Decoding decoding,
                                   const std::function<T(const Json&)>& read) {
        try {
            return read(document(response, decoding));
        } catch (...) {
            ApiError failure = readFailure(std::current_exception(), response.status);
            failure.jsonAnswer = isJsonObject(response, decoding);
            return failure;
        }
    }
    template <class T>
    static std::optional<T> notedIn(const HttpResponse& response, Decoding decoding,
                                    const std::function<std::optional<T>(const Json&)>& note) {
        try {
            return note(document(response, decoding));
        } catch (...) {
            return std::nullopt; // nothing there to note: the answer is not read further
        }
    }
    static void logDroppedRecords(int count);
    ApiError failureByRule(const HttpResponse& response) const;

    QByteArray m_method;
    QString m_path;
    QByteArray m_query;
    std::optional<Json> m_body;
    int m_expected = 200;
    Decoding m_decoding = Decoding::Declared;
    FailureRule m_rule = FailureRule::Messages;
    std::optional<ApiSession> m_session;
    bool m_changesData = false;
};

} // namespace api
