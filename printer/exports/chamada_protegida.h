#pragma once

// How every C function of the library runs its call: as one logged operation, with nothing
// thrown leaving it. A failure that escapes as an exception gives the general failure, in the
// form the function returns every other failure.

#include "printer/core/grava_log.h"
#include "printer/core/impressora.h"

namespace orn {

// `call`'s result, or `falha` when it throws.
template <typename Call>
auto chamadaProtegida(Call call, decltype(call()) falha) noexcept -> decltype(call()) {
    try {
        const EscopoLog escopo;
        return call();
    } catch (...) {
        return falha;
    }
}

// For the two functions that return a new[] text: the text of the general failure ("-9999"),
// never null unless even that text cannot be allocated.
template <typename Call> char* textoProtegido(Call call) noexcept {
    try {
        const EscopoLog escopo;
        return call();
    } catch (...) {
        try {
            return Impressora::textoDoCodigo(Impressora::kFalhaGeral);
        } catch (...) {
            return nullptr;
        }
    }
}

} // namespace orn
