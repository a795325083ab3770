/*
 * Tests the NFC-e item table. cabecalhoItens builds the column header and linhaItem the matching
 * item line, both driven by a flags word and a row width. The cases check exact output for each
 * column choice at both widths, the move of the numbers to a second row for full descriptions,
 * cutting of long values, the code column's choice between GTIN and product code, and Brazilian
 * number format under several process locales.
 */
#include "printer/receipts/nfce.h"

#include "fixtures.h"

#include <QLocale>
#include <gtest/gtest.h>

using orn::ItemNFCe;
using orn::NFCe;
using receiptstest::s;

namespace {

// Builds an item from raw XML-style texts with dot decimals, as the reader would store them.
ItemNFCe item(const char* nItem, const char* cProd, const char* cEAN, const char* xProd, const char* qCom,
              const char* uCom, const char* vUnCom, const char* vProd) {
    ItemNFCe resultado;
    resultado.setNItem(s(nItem));
    resultado.setCProd(s(cProd));
    resultado.setCEAN(s(cEAN));
    resultado.setXProd(s(xProd));
    resultado.setQCom(s(qCom));
    resultado.setUCom(s(uCom));
    resultado.setVUnCom(s(vUnCom));
    resultado.setVProd(s(vProd));
    return resultado;
}

// The GTIN and product code differ, so each case shows which one the code column printed.
const ItemNFCe kCafe = item("1", "123", "7891000055123", "CAFE", "2.0000", "UN", "3.50", "7.00");

} // namespace

// Every combination of the number and GTIN columns at both widths: the header template, and
// the line that fills the row exactly with the numbers under the header words.
TEST(NFCeItensTest, HeadersAndLinesForEachColumnChoiceAndWidth) {
    struct Caso {
        int flags;
        int largura;
        const char* cabecalho;
        const char* linha;
    };
    const Caso casos[] = {
        {0x0, 64, "Codigo  Descricao                  Qtde  UN   Vl Unit   Vl Total",
         "123     CAFE                       2,000 UN      3,50       7,00"},
        {0x2, 64, "Codigo        Descricao            Qtde  UN   Vl Unit   Vl Total",
         "7891000055123 CAFE                 2,000 UN      3,50       7,00"},
        {0x100, 64, "N   Codigo  Descricao              Qtde  UN   Vl Unit   Vl Total",
         "1   123     CAFE                   2,000 UN      3,50       7,00"},
        {0x102, 64, "N   Codigo        Descricao        Qtde  UN   Vl Unit   Vl Total",
         "1   7891000055123 CAFE             2,000 UN      3,50       7,00"},
        {0x0, 56, "Codigo  Descricao             Qtde UN  Vl Unit  Vl Total",
         "123     CAFE                2,0000 UN     3,50      7,00"},
        {0x2, 56, "Codigo        Descricao       Qtde UN  Vl Unit  Vl Total",
         "7891000055123 CAFE          2,0000 UN     3,50      7,00"},
        {0x100, 56, "N   Codigo  Descricao         Qtde UN  Vl Unit  Vl Total",
         "1   123     CAFE            2,0000 UN     3,50      7,00"},
        {0x102, 56, "N   Codigo        Descricao   Qtde UN  Vl Unit  Vl Total",
         "1   7891000055123 CAFE      2,0000 UN     3,50      7,00"},
        // Label printers have no text columns and take the 56-column table.
        {0x0, -1, "Codigo  Descricao             Qtde UN  Vl Unit  Vl Total",
         "123     CAFE                2,0000 UN     3,50      7,00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << "flags " << caso.flags << " width " << caso.largura);
        EXPECT_EQ(NFCe::cabecalhoItens(caso.flags, caso.largura), s(caso.cabecalho));
        // Flag 0x4 never changes the header.
        EXPECT_EQ(NFCe::cabecalhoItens(caso.flags | 0x4, caso.largura), s(caso.cabecalho));
        EXPECT_EQ(NFCe::linhaItem(kCafe, caso.flags, caso.largura), s(caso.linha));
        // Full descriptions move the numbers to a second row that still ends at the edge.
        const QStringList linhas =
            NFCe::linhaItem(kCafe, caso.flags | 0x4, caso.largura).split(QLatin1Char('\n'));
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_TRUE(linhas[0].endsWith(s("CAFE")));
        // Any width other than 64, including -1, gives a 56-character row.
        EXPECT_EQ(linhas[1].size(), caso.largura == 64 ? 64 : 56);
        // The last 20 characters hold the price columns and match the single-row line.
        EXPECT_TRUE(linhas[1].endsWith(s(caso.linha).right(20)));
    }
}

TEST(NFCeItensTest, CodeColumnShowsGtinOrProductCode) {
    const ItemNFCe semGtin = item("1", "4501", "SEM GTIN", "PAO", "1.000", "UN", "1.00", "1.00");
    // At 64 the text "SEM GTIN" falls back to the product code, but at 56 it is printed as is. An
    // empty GTIN leaves the column blank at both widths.
    EXPECT_TRUE(NFCe::linhaItem(semGtin, 0x2, 64).startsWith(s("4501          PAO")));
    EXPECT_TRUE(NFCe::linhaItem(semGtin, 0x2, 56).startsWith(s("SEM GTIN      PAO")));
    const ItemNFCe vazio = item("1", "4501", "", "PAO", "1.000", "UN", "1.00", "1.00");
    EXPECT_TRUE(NFCe::linhaItem(vazio, 0x2, 64).startsWith(s("              PAO")));
    EXPECT_TRUE(NFCe::linhaItem(vazio, 0x2, 56).startsWith(s("              PAO")));
}

TEST(NFCeItensTest, LongValuesAreCutToTheirColumns) {
    const ItemNFCe grande = item("1000", "123456789", "", "DESCRICAO MUITO LONGA PARA A COLUNA", "12.3456",
                                 "UNID", "1000000.00", "12345678.90");
    // Every value is cut, not rounded, to its column: nItem 1000 to "100", the code to eight
    // digits, the description to twenty characters, 12.3456 to "12,345", "UNID" to "UNI" and the
    // unit price to "1.000.000 ".
    const QString linha64 = NFCe::linhaItem(grande, 0x100, 64);
    EXPECT_EQ(linha64.size(), 64);
    EXPECT_EQ(linha64.left(54), s("100 12345678DESCRICAO MUITO LONG  12,345 UNI1.000.000 "));
    // Without the N column the quantity starts at offset 35. The 56-column form keeps "12,3456",
    // so there the quantity column is wider.
    EXPECT_EQ(NFCe::linhaItem(grande, 0, 64).mid(35, 5), s("12,34"));

    // Thirteen characters stay on the item's row; fourteen move the numbers down.
    const ItemNFCe treze = item("1", "1", "", "ABCDEFGHIJKLM", "12.3456", "UN", "1.00", "1.00");
    EXPECT_EQ(NFCe::linhaItem(treze, 0, 56).size(), 56);
    EXPECT_TRUE(NFCe::linhaItem(treze, 0, 56).contains(s("12,3456 UN")));
    const ItemNFCe quatorze = item("1", "1", "", "ABCDEFGHIJKLMN", "1.5", "UN", "1.00", "1.00");
    const QStringList linhas = NFCe::linhaItem(quatorze, 0, 56).split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 2);
    // On the second row the quantity keeps its own digits ("1.5" becomes "1,5" with no added
    // zeros), right-aligned to column 34, followed by the unit and both prices.
    EXPECT_EQ(linhas[1], s("1,5").rightJustified(34) + s(" UN     1,00      1,00"));
}

// Unit prices follow the Brazilian form whatever locale the process runs in.
TEST(NFCeItensTest, UnitPriceIsBrazilianWhateverTheLocale) {
    const ItemNFCe caro = item("1", "1", "", "X", "1.000", "UN", "1234.5", "1234.50");
    for (const QLocale& local : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::German, QLocale::Germany)}) {
        // Each case changes the process-wide default locale.
        QLocale::setDefault(local);
        EXPECT_TRUE(NFCe::linhaItem(caro, 0, 64).endsWith(s(" 1.234,50   1.234,50")));
        EXPECT_TRUE(NFCe::linhaItem(caro, 0, 56).endsWith(s("1.234,50  1.234,50")));
    }
    // Leaves the default at Brazilian Portuguese for the tests that run afterwards.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}
