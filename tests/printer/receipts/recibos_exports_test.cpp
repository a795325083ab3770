// The three receipt exports of the built library, loaded with dlopen by a plain program (no Qt
// application object), printing to the fake printer over loopback TCP. The program runs once
// under LC_ALL=C and once under LC_ALL=pt_BR.UTF-8; both runs must send the bytes recorded in
// fixtures/recibos_esperados.hex.
#include "printer/support/printer_log_folder.h"
#include "printer/support/printer_session.h"
#include "support/decode_known.h"
#include "tools/fakeprinter/fake_printer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <dlfcn.h>

namespace {

using AbreFn = int (*)(int, const char*, const char*, int);
using FechaFn = int (*)();
using SatFn = int (*)(const char*, int);
using CancelamentoFn = int (*)(const char*, const char*, int);
using NFCeFn = int (*)(const char*, int, const char*, int);

const char* const kCSC = "QUORVEL0CSC0DE0TESTE0123456789AB";

std::string leia(const std::string& nome) {
    std::ifstream arquivo(std::string(RECEIPTS_FIXTURES "/") + nome, std::ios::binary);
    EXPECT_TRUE(arquivo.good()) << nome;
    std::ostringstream conteudo;
    conteudo << arquivo.rdbuf();
    return conteudo.str();
}

bool contem(const std::string& texto, const std::string& trecho) {
    return texto.find(trecho) != std::string::npos;
}

class RecibosExportsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A point-of-sale host takes its locale from the environment.
        std::setlocale(LC_ALL, "");
        s_biblioteca = ::dlopen(ORN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    }
    static void TearDownTestSuite() {
        if (s_biblioteca)
            ::dlclose(s_biblioteca);
    }

    template <typename Fn> Fn funcao(const char* nome) {
        return reinterpret_cast<Fn>(::dlsym(s_biblioteca, nome));
    }

    // Opens the link to `impressora`, whose receipts recebido() then takes one by one.
    void abre(fakeprinter::FakePrinter& impressora) {
        ASSERT_NE(s_biblioteca, nullptr) << ::dlerror();
        const int porta = impressora.listenTcp();
        ASSERT_EQ(funcao<AbreFn>("AbreConexaoImpressora")(3, impressora.model(), "127.0.0.1", porta), 0);
        m_enviado.emplace(impressora, m_log);
        m_enviado->take();
    }
    void fecha() { funcao<FechaFn>("FechaConexaoImpressora")(); }

    std::string recebido() {
        const std::string bytes = m_enviado->take();
        m_todos += bytes;
        return bytes;
    }

    printertest::PrinterLogFolder m_log;
    std::optional<printertest::SentBytes> m_enviado;
    std::string m_todos;
    static void* s_biblioteca;
};

void* RecibosExportsTest::s_biblioteca = nullptr;

} // namespace

TEST_F(RecibosExportsTest, PrintTheThreeReceiptsWithTheSameBytesInEveryLocale) {
    fakeprinter::FakePrinter z3("Z3");
    abre(z3);
    const std::string chave = "35241212345678000195599000123450003211234567";
    const std::string assinatura = leia("assinatura_venda.txt");

    // CF-e SAT sale.
    ASSERT_EQ(funcao<SatFn>("ImprimeXMLSAT")(leia("cfe_venda.xml").c_str(), 0), 0);
    const escpos::Document venda = testsupport::decodeKnown(recebido());
    EXPECT_TRUE(contem(venda.text(), "Extrato No. 000321"));
    EXPECT_TRUE(contem(venda.text(), "Troco R$"));
    ASSERT_EQ(venda.barcodes.size(), 1u);
    EXPECT_EQ(venda.barcodes[0].data, "{C" + chave);
    ASSERT_EQ(venda.qrCodes.size(), 1u);
    EXPECT_EQ(venda.qrCodes[0].data, chave + "|20241210153045|1249.90|123.456.789-09|" + assinatura);

    // CF-e cancellation: the signature must be 344 characters.
    const auto cancelamento = funcao<CancelamentoFn>("ImprimeXMLCancelamentoSAT");
    EXPECT_EQ(cancelamento(leia("cfe_cancelamento.xml").c_str(), assinatura.substr(0, 343).c_str(), 0), -91);
    EXPECT_EQ(recebido(), "");
    ASSERT_EQ(cancelamento(leia("cfe_cancelamento.xml").c_str(), assinatura.c_str(), 0), 0);
    EXPECT_EQ(testsupport::decodeKnown(recebido()).qrCodes.size(), 2u);

    // NFC-e: with its own QR content, signed with the CSC, in contingency, refused version.
    const auto nfce = funcao<NFCeFn>("ImprimeXMLNFCe");
    ASSERT_EQ(nfce(leia("nfce_autorizada.xml").c_str(), 7, kCSC, 0), 0);
    const escpos::Document autorizada = testsupport::decodeKnown(recebido());
    ASSERT_EQ(autorizada.pages.size(), 1u);
    EXPECT_TRUE(
        contem(autorizada.pages[0].qrCodes.at(0).data, "|2|1|1|0A1B2C3D4E5F60718293A4B5C6D7E8F901234567"));
    ASSERT_EQ(nfce(leia("nfce_sem_qrcode.xml").c_str(), 7, kCSC, 0), 0);
    const escpos::Document assinada = testsupport::decodeKnown(recebido());
    EXPECT_EQ(assinada.pages.at(0).qrCodes.at(0).data.size(),
              std::string("https://www.nfce.fazenda.sp.gov.br/qrcode?p=").size() + 44 + 6 + 41);
    ASSERT_EQ(nfce(leia("nfce_contingencia.xml").c_str(), 7, kCSC, 0), 0);
    const escpos::Document contingencia = testsupport::decodeKnown(recebido());
    EXPECT_EQ(contingencia.cuts, 1);
    EXPECT_EQ(contingencia.pages.size(), 2u);
    EXPECT_EQ(nfce(leia("nfce_versao_310.xml").c_str(), 7, kCSC, 0), -101);
    EXPECT_EQ(recebido(), "");
    EXPECT_FALSE(contem(m_log.rawLog(), kCSC));
    fecha();

    // A 56-column model.
    fakeprinter::FakePrinter rv("RV-5520");
    abre(rv);
    ASSERT_EQ(nfce(leia("nfce_autorizada.xml").c_str(), 7, kCSC, 0), 0);
    const escpos::Document estreita = testsupport::decodeKnown(recebido());
    EXPECT_TRUE(contem(estreita.text(), "123     CAFE                2,0000 UN     3,50      7,00"));
    fecha();

    const std::string esperado = leia("recibos_esperados.hex");
    const std::string obtido = printertest::toHex(m_todos) + "\n";
    if (std::getenv("QUORVEL_GRAVA_ESPERADO")) {
        std::ofstream(std::string(RECEIPTS_FIXTURES "/recibos_esperados.hex"), std::ios::binary) << obtido;
        GTEST_SKIP() << "recorded fixtures/recibos_esperados.hex";
    }
    // After an intended change of the printed bytes, run once with QUORVEL_GRAVA_ESPERADO=1 to
    // record them again, and review the difference.
    EXPECT_TRUE(esperado == obtido)
        << "the receipts' bytes differ from fixtures/recibos_esperados.hex under LC_ALL="
        << (std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "");
}
