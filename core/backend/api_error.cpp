/*
 * Turns an ApiError into the Portuguese text an operator reads: the backend's own explanation
 * first, then a text chosen by kind, and for kinds without their own text, one chosen by the HTTP
 * status.
 */
#include "core/backend/api_error.h"

namespace {

QString statusReason(int status) {
    if (status == 401 || status == 403)
        return QStringLiteral("acesso recusado pelo servidor (HTTP %1)").arg(status);
    if (status == 404)
        return QStringLiteral("endereço não encontrado no servidor (HTTP 404)");
    // 504 and 524 are gateways that gave up on the backend, so they read as a timeout, not as an
    // internal error.
    if (status == ApiError::kGatewayTimeout || status == ApiError::kFrontTimeout)
        return QStringLiteral("o servidor não respondeu a tempo (HTTP %1)").arg(status);
    if (status >= 500)
        return QStringLiteral("erro interno do servidor (HTTP %1)").arg(status);
    return QStringLiteral("resposta inesperada do servidor (HTTP %1)").arg(status);
}

bool isSuccess(int status) {
    return status >= 200 && status < 300;
}

} // namespace

QString ApiError::reason() const {
    if (!backendMessage.isEmpty())
        return backendMessage;
    switch (kind) {
    case Kind::Network:
    case Kind::Timeout:
        // The exchange writes these in Portuguese; an error made elsewhere may carry none.
        return message.isEmpty() ? QStringLiteral("falha de conexão com o servidor") : message;
    case Kind::Format:
        // On no status or a 2xx the unreadable body is blamed; on an error status the break leaves
        // it to statusReason, so a Format failure on 502 reads as an internal error.
        if (status == 0 || isSuccess(status))
            return QStringLiteral("resposta do servidor ilegível");
        break;
    case Kind::Type:
        if (status == 0 || isSuccess(status))
            return QStringLiteral("resposta do servidor em formato inesperado");
        break;
    case Kind::TooLarge:
        return QStringLiteral("resposta do servidor grande demais");
    case Kind::Storage:
        return message;
    case Kind::Value:
    case Kind::Exception:
        break;
    }
    return statusReason(status);
}
