/*
 * Checks that wrapped export calls turn a thrown exception into the general failure: -9999 as a
 * number, or "-9999" as new text. Normal results pass through unchanged.
 */
#include "printer/exports/chamada_protegida.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

namespace {

// The text a C function hands over, released as its caller would.
std::string toma(char* texto) {
    // The buffer is owned here and released with delete[], as a caller of the C export releases
    // it.
    const std::unique_ptr<char[]> dono(texto);
    EXPECT_NE(texto, nullptr);
    return texto ? std::string(texto) : std::string();
}

TEST(ChamadaProtegidaTest, AnExceptionBecomesTheGeneralFailureInTheFunctionsOwnForm) {
    EXPECT_EQ(orn::chamadaProtegida([]() -> int { throw std::bad_alloc(); }, -9999), -9999);
    EXPECT_EQ(orn::chamadaProtegida([] { return 7; }, -9999), 7);

    EXPECT_EQ(toma(orn::textoProtegido([]() -> char* { throw std::bad_alloc(); })), "-9999");
    EXPECT_EQ(toma(orn::textoProtegido([] { return orn::Impressora::GetVersaoDLL(); })), "01.01.00");
}

} // namespace
