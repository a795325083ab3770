/*
 * Drives the text, paper and page-mode commands of the printer object against a fake printer over
 * TCP and compares the exact bytes it received. For page mode it also decodes those bytes back
 * into pages. Plain text starts with a reset or a pending line spacing, then alignment and style
 * commands, then code table 16 (1B7410) and the Latin-1 text. sentHex drains what has arrived, so
 * each check sees only the bytes since the previous check.
 */
#include "printer/core/tcp_fixture.h"
#include "support/decode_known.h"

using printertest::hexBytes;

namespace {

class ImpressoraTextoTest : public TcpFixture {};

} // namespace

TEST_F(ImpressoraTextoTest, TextSendsResetAlignmentStyleCodeTableAndText) {
    // The result is the number of text bytes sent, 6 for "Total\n", not the total written with the
    // commands.
    EXPECT_EQ(impressora->ImpressaoTexto("Total\n", 1, 8, 0), 6);
    EXPECT_EQ(sentHex(), "1B40"
                         "1B6101"
                         "1B4501"
                         "1B7410"
                         "546F74616C0A");
    // The leading reset is logged as a nested InicializaImpressora call between the outer call's
    // parameter line and result line.
    EXPECT_EQ(log.messages("FUNCAO"),
              (std::vector<std::string>{"ImpressaoTexto. PARAMETROS:Total\n,1,8,0",
                                        "InicializaImpressora. PARAMETROS:",
                                        "InicializaImpressora. RETORNO:0", "ImpressaoTexto. RETORNO:6"}));
    EXPECT_EQ(log.messages("COMANDOSENVIADOS").front(), "1B40");
}

TEST_F(ImpressoraTextoTest, StyleBitsAndSizeFollowInTheirOrder) {
    // Style 15 sets all four bits, and each bit sends its own command in bit order 1, 2, 4, 8.
    // Size 0x11 then follows as one byte, 1D2111.
    EXPECT_EQ(impressora->ImpressaoTexto("x", 2, 15, 0x11), 1);
    EXPECT_EQ(sentHex(), "1B40"
                         "1B6102"
                         "1B2101"
                         "1B2180"
                         "1D4201"
                         "1B4501"
                         "1D2111"
                         "1B7410"
                         "78");
}

TEST_F(ImpressoraTextoTest, TextIsLatin1AndWhatLatin1CannotHoldIsAQuestionMark) {
    // Three characters come out: 'a', ç as E7, and € as 3F, because Latin-1 has no euro sign. A
    // lone E7 byte is not valid UTF-8, so it also becomes 3F.
    EXPECT_EQ(impressora->ImpressaoTexto("a\xC3\xA7\xE2\x82\xAC", 0, 0, 0), 3);
    EXPECT_EQ(sentHex(), "1B40"
                         "1B7410"
                         "61E73F");
    EXPECT_EQ(impressora->ImpressaoTexto("\xE7", 0, 0, 0), 1);
    EXPECT_EQ(sentHex(), "1B40"
                         "1B7410"
                         "3F");
    // Nothing to write: the device writer's -44, with its result line.
    EXPECT_EQ(impressora->ImpressaoTexto("", 0, 0, 0), -44);
    EXPECT_EQ(log.messages("FUNCAO").back(), "ImpressaoTexto. RETORNO:-44");
    // A null pointer takes the same -44 path as empty text.
    EXPECT_EQ(impressora->ImpressaoTexto(nullptr, 0, 0, 0), -44);
}

TEST_F(ImpressoraTextoTest, LineSpacingReplacesTheReset) {
    // The spacing is stored, not sent. It goes out as 1B331E (30 is 0x1E) with the next text, in
    // place of the 1B40 reset. Both 0 and 256 are refused with -43.
    EXPECT_EQ(impressora->EspacamentoEntreLinhas(30), 0);
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(log.messages("FUNCAO"), std::vector<std::string>{"EspaçamentoEntreLinhas. PARAMETROS:30"});
    EXPECT_EQ(impressora->ImpressaoTexto("a", 0, 0, 0), 1);
    EXPECT_EQ(sentHex(), "1B331E"
                         "1B7410"
                         "61");
    EXPECT_EQ(impressora->EspacamentoEntreLinhas(0), -43);
    EXPECT_EQ(impressora->EspacamentoEntreLinhas(256), -43);
}

TEST_F(ImpressoraTextoTest, ArgumentsOutOfRangeSendNothing) {
    struct Case {
        int posicao, estilo, tamanho, expected;
    };
    // Each argument has its own code: position -41, style -42, size -43. Every case uses the same
    // text, so only the out-of-range argument differs.
    for (const Case& c : {Case{3, 0, 0, -41}, Case{-1, 0, 0, -41}, Case{0, 16, 0, -42}, Case{0, 0, 120, -43},
                          Case{0, -1, 0, -42}}) {
        EXPECT_EQ(impressora->ImpressaoTexto("a", c.posicao, c.estilo, c.tamanho), c.expected);
    }
    EXPECT_EQ(impressora->DefinePosicao(3), -41);
    EXPECT_EQ(sent(), "");
}

TEST_F(ImpressoraTextoTest, PaperCommandsSendTheirBytes) {
    struct Case {
        std::function<int()> call;
        int expected;
        const char* hex;
    };
    const std::vector<Case> cases{
        {[&] { return impressora->DefinePosicao(0); }, 0, "1B6100"},
        {[&] { return impressora->AvancaPapel(3); }, 0, "0A0A0A"},
        {[&] { return impressora->AvancaPapel(0); }, -9999, ""},
        {[&] { return impressora->Corte(0); }, 0, "1D5600"},
        {[&] { return impressora->Corte(2); }, 0, "0A0A1D5600"},
        {[&] { return impressora->InicializaImpressora(); }, 0, "1B40"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.hex;
        EXPECT_EQ(sentHex(), c.hex);
    }
    const auto messages = log.messages("FUNCAO");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Corte. PARAMETROS:2"), messages.end());
    // There is only one AvancaPapel result line, so the feeds from Corte(2) do not go through the
    // logged AvancaPapel.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "AvancaPapel. RETORNO:0"), 1);
}

TEST_F(ImpressoraTextoTest, PageModeCommandsComposeAPage) {
    EXPECT_EQ(impressora->ModoPagina(), 0);
    EXPECT_EQ(impressora->DirecaoImpressao(3), 0);
    EXPECT_EQ(impressora->DefineAreaImpressao(0, 0, 512, 400), 0);
    // Positions go out little-endian: 500 = 0x01F4 becomes F401, and 1000 = 0x03E8 becomes E803.
    EXPECT_EQ(impressora->PosicaoImpressaoHorizontal(500), 0);
    EXPECT_EQ(impressora->PosicaoImpressaoVertical(1000), 0);
    EXPECT_EQ(impressora->ModoPadrao(), 0);
    const std::string bytes = sent();
    EXPECT_EQ(printertest::toHex(bytes), "1B4C"
                                         "1B5403"
                                         "1B57"
                                         "0000000000029001"
                                         "1B24F401"
                                         "1D24E803"
                                         "1B53");
    EXPECT_EQ(impressora->ImpressaoTexto("Pagina\n", 0, 0, 0), 7);
    EXPECT_EQ(impressora->ImprimeModoPagina(), 0);
    EXPECT_EQ(impressora->LimpaBufferModoPagina(), 0);
    EXPECT_EQ(impressora->ImprimeMPeRetornaPadrao(), 0);
    // Page mode stays on in the library: no reset before the text.
    EXPECT_EQ(sentHex(), "1B7410"
                         "506167696E610A"
                         "1B0C"
                         "18"
                         "0C");
    // Direction 3 passed but 4 and -1 return -136. Position 500 passed but 501 returns -137.
    // Neither failure sends anything.
    EXPECT_EQ(impressora->DirecaoImpressao(4), -136);
    EXPECT_EQ(impressora->DirecaoImpressao(-1), -136);
    EXPECT_EQ(impressora->PosicaoImpressaoHorizontal(501), -137);
    EXPECT_EQ(sent(), "");

    // A second page is appended by hand, so the decoder sees both the first page's settings and a
    // printed page with one line.
    const escpos::Document page =
        testsupport::decodeKnown(bytes + hexBytes("1B4C") + "Total\n" + hexBytes("1B0C"));
    ASSERT_EQ(page.pages.size(), 2u);
    EXPECT_EQ(page.pages[0].direction, 3);
    EXPECT_EQ(page.pages[0].width, 512);
    EXPECT_EQ(page.pages[0].height, 400);
    EXPECT_EQ(page.pages[0].positions, (std::vector<std::pair<char, int>>{{'x', 500}, {'y', 1000}}));
    ASSERT_EQ(page.pages[1].lines.size(), 1u);
    EXPECT_EQ(page.pages[1].lines[0].text, "Total");
    EXPECT_TRUE(page.pages[1].printed);
}
