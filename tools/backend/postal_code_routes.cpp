/*
 * Answers postal-code lookups on a public route. The captured path segment is reduced to digits
 * and rejected with 400 unless it is exactly eight digits. It is then compared with a small fixed
 * table, and an unmatched code gets a 200 reply carrying "erro": true.
 */
#include "tools/backend/backend_data.h"
#include "tools/backend/router.h"

namespace standin {
namespace {

// A few addresses of the public postal-code service's shape; any other well-formed code is
// answered like the service answers an unknown one.
Reply lookUp(BackendData&, Call& call) {
    std::string digits;
    // Hyphens are dropped wherever they are, so "01310-100" and "01310100" both become "01310100".
    for (const char c : call.captures.at(0))
        if (c != '-')
            digits += c;
    if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
        return {400, Json{{"erro", "CEP inválido"}}};
    static const Json kKnown = {{{"cep", "01310-100"},
                                 {"logradouro", "Avenida Paulista"},
                                 {"complemento", "de 612 a 1510 - lado par"},
                                 {"bairro", "Bela Vista"},
                                 {"localidade", "São Paulo"},
                                 {"uf", "SP"},
                                 {"ibge", "3550308"}},
                                {{"cep", "30160-011"},
                                 {"logradouro", "Rua da Bahia"},
                                 {"complemento", "até 1147/1148"},
                                 {"bairro", "Centro"},
                                 {"localidade", "Belo Horizonte"},
                                 {"uf", "MG"},
                                 {"ibge", "3106200"}}};
    for (const Json& address : kKnown)
        if (textOf(address, "cep").substr(0, 5) + textOf(address, "cep").substr(6) == digits)
            return {200, address};
    return {200, Json{{"erro", true}}};
}

} // namespace

void addPostalCodeRoutes(Router& router) {
    // The capture accepts any segment, so all validation happens in lookUp.
    router.add("GET", "/ws/([^/]+)/json/", lookUp, Router::Access::Public);
}

} // namespace standin
