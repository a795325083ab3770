// The ELF library's dynamic symbol table, read with nm. (The DLL's export table is checked from
// outside by scripts/check-dll-tables.)
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// Compared whole against nm's output, so an extra exported symbol fails the test just as a missing
// one does.
const std::set<std::string> kExportedNames = {
    "AtivarSAT",
    "ComunicarCertificadoICPBRASIL",
    "EnviarDadosVenda",
    "CancelarUltimaVenda",
    "ConsultarSAT",
    "TesteFimAFim",
    "ConsultarStatusOperacional",
    "ConsultarNumeroSessao",
    "ConfigurarInterfaceDeRede",
    "AssociarAssinatura",
    "AtualizarSoftwareSAT",
    "ExtrairLogs",
    "BloquearSAT",
    "DesbloquearSAT",
    "TrocarCodigoDeAtivacao",
    "ConsultarUltimaSessaoFiscal",
    "ConfigurarPortaSerial",
    "DispositivoConectado",
    "DesalocarString",
};

TEST(ExportsTest, ExportsExactlyTheNineteenNames) {
    // --defined-only leaves out undefined symbols the library imports, so only the names it
    // defines itself are collected.
    FILE* pipe = popen("nm -D --defined-only " MOVANE_LIBRARY, "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string entry(line);
        // Strips the trailing newline (and any carriage return); otherwise every collected name
        // would end in "\n" and never match.
        entry.erase(entry.find_last_not_of("\r\n") + 1);
        // nm prints an address, a type letter and the name, separated by spaces, and only the last
        // word is kept; on a line with no space, npos + 1 wraps to 0 and the whole line is kept.
        names.insert(entry.substr(entry.rfind(' ') + 1));
    }
    // A nonzero exit from nm fails the test even if some lines were read.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(names, kExportedNames);
}

} // namespace
