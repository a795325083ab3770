#pragma once

#include "core/backend/api_future.h"

#include <QString>

#include <functional>

// Looks a Brazilian postal code (CEP) up in the public postal-code service whose base address is
// the setting AppSettings::cepServiceUrl(): GET "<base>/ws/<8 digits>/json/", sent without any of
// the backend's headers.
class SearchCep final {
public:
    static inline const QString kNotFound = QStringLiteral("CEP não encontrado!");
    static inline const QString kLookupFailed = QStringLiteral("Erro ao buscar CEP");

    // Completes with the service's JSON object (the form reads "logradouro", "bairro", "uf" and
    // "localidade"), or with JSON null when the service reports an unknown code, after the
    // not-found notice has been shown. Fails with an Exception whose message is kLookupFailed on a
    // status other than 200, and at once, without a request, when the code is not exactly eight
    // digits once its mask ("-", ".", blanks) is removed.
    static ApiFuture<Json> buscarCep(const QString& cep);

    // The screens install the notice that shows "Erro" / kNotFound / "Fechar"; without one, an
    // unknown code only completes with null.
    static void setNotFoundNotice(std::function<void()> show);

    SearchCep() = delete;
};
