/*
 * Checks three things that need no printer or connection: the static model table, the USB match
 * text built from a model name, and the money formatting of the command variant.
 */
#include "printer/core/comandos_variante.h"
#include "printer/core/conexao.h"
#include "printer/core/modelo_impressora.h"

#include <gtest/gtest.h>

TEST(ModeloImpressoraTest, RowsAreFoundByIdAndExactName) {
    ASSERT_NE(orn::modeloPorId(11), nullptr);
    EXPECT_STREQ(orn::modeloPorId(11)->name, "PL096-30");
    // Ids are not contiguous: 10 has no row, although 9 and 11 do.
    EXPECT_EQ(orn::modeloPorId(10), nullptr);
    EXPECT_STREQ(orn::modeloPorId(9)->name, "GH500");
    EXPECT_EQ(orn::modeloPorNome(QStringLiteral("RV-5520"))->id, 3);
    // Name lookup is exact, so a name that differs in case or has a trailing space gives null.
    EXPECT_EQ(orn::modeloPorNome(QStringLiteral("rv-5520")), nullptr);
    EXPECT_EQ(orn::modeloPorNome(QStringLiteral("Z3 ")), nullptr);
    EXPECT_EQ(orn::MODELOS.back().columns, -1);
    for (const auto& row : orn::MODELOS)
        EXPECT_EQ(row.codeTable, 16) << row.name;
    EXPECT_EQ(orn::VERSOES_NFCE, QStringList{QStringLiteral("4.00")});
}

TEST(ModeloImpressoraTest, UsbMatchTextIsUpperCaseHexAndSharedByModels3And5) {
    EXPECT_EQ(orn::Conexao::idUsb(QStringLiteral("Z3")), QStringLiteral("VID_3A21&PID_0100"));
    EXPECT_EQ(orn::Conexao::idUsb(QStringLiteral("RV-5520")), orn::Conexao::idUsb(QStringLiteral("W17")));
    // Matching uses the full name, so W17MAX does not share the text of W17. An unknown name
    // yields the fixed pieces with empty numbers.
    EXPECT_NE(orn::Conexao::idUsb(QStringLiteral("W17")), orn::Conexao::idUsb(QStringLiteral("W17MAX")));
    EXPECT_EQ(orn::Conexao::idUsb(QStringLiteral("NONE")), QStringLiteral("VID_&PID_"));
}

TEST(ComandosVarianteTest, MoneyTextGetsCommaAndThousandsDots) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"0.5", "0,5"}, Case{"123.45", "123,45"}, Case{"1234.56", "1.234,56"},
                          Case{"1234567.89", "1.234.567,89"}, Case{"1234567890.12", "1234.567.890,12"}}) {
        QString valor = QString::fromLatin1(c.in);
        EXPECT_EQ(orn::ComandosVariante::formataValor(valor), QString::fromLatin1(c.out)) << c.in;
        // formataValor changes the argument it is given as well as returning the text; afterwards
        // the decimal point is gone from it.
        EXPECT_FALSE(valor.contains(QLatin1Char('.')));
    }
}
