/*
 * Checks that a read SAT cancellation exposes its own number, time and key alongside the time and
 * key of the sale it cancels, plus the issuer, total and consumer fields both share.
 */
#include "printer/receipts/cfe_cancelamento.h"

#include "fixtures.h"

#include <gtest/gtest.h>

using orn::CFeCancelamento;
using receiptstest::fixture;
using receiptstest::s;

TEST(CFeCancelamentoTest, ReadsBothTheCancellationAndTheCancelledSale) {
    CFeCancelamento canc(fixture("cfe_cancelamento.xml"));
    canc.parseAll();
    EXPECT_EQ(canc.xFant(), s("Padaria Quorvel"));
    EXPECT_EQ(canc.endereco(), s("Rua das Acácias 120 Jardim São João Campinas SP"));
    EXPECT_EQ(canc.cnpjEmitente(), s("12345678000195"));
    EXPECT_EQ(canc.IM(), s("98765"));
    EXPECT_EQ(canc.nserieSAT(), s("900012345"));
    EXPECT_EQ(canc.nCFe(), s("000322"));
    EXPECT_EQ(canc.dataHora(), s("20241210160512"));
    EXPECT_EQ(canc.chave(), s("35241212345678000195599000123450003226543210"));
    EXPECT_EQ(canc.dataHoraCancelado(), s("20241210153045"));
    EXPECT_EQ(canc.chaveCancelado(), s("35241212345678000195599000123450003211234567"));
    EXPECT_EQ(canc.vCFe(), s("1249.90"));
    EXPECT_EQ(canc.cpfCnpjConsumidor(), s("98.765.432/0001-10"));
    EXPECT_EQ(canc.assinaturaQRCODE().size(), 344);
    // A step index outside the cancellation's list of steps makes parse return false.
    EXPECT_FALSE(canc.parse(17));
}
