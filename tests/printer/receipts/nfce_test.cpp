/*
 * Tests the NFC-e reader by running parseAll over authorised, protocol-less, contingency and
 * partial fixtures. The cases check the log checkpoints written during reading, the field values,
 * the consultation text, the state address table, the QR content and the issuer header. QR
 * expectations are rebuilt here from the parameters with an independent SHA-1 over the parameters
 * followed by the CSC. That pins the signing rule instead of copying the reader's output.
 */
#include "printer/receipts/nfce.h"

#include "fixtures.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using orn::NFCe;
using receiptstest::fixture;
using receiptstest::s;

namespace {

// The access keys carried by the normal-emission and contingency fixtures, compared as plain text.
const QString kChaveNormal = s("35241212345678000195650010000001231123456780");
const QString kChaveContingencia = s("35241212345678000195650010000001239123456786");
// A test CSC used only to sign QR parameters in these cases.
const QByteArray kCSC = QByteArrayLiteral("QUORVEL0CSC0DE0TESTE0123456789AB");

// Runs every parse step so each test sees a fully read document.
NFCe lida(const QByteArray& xml) {
    NFCe documento(xml);
    documento.parseAll();
    return documento;
}

// Splits a key into groups of four, each followed by a space, as the consultation text prints it.
// A 44-digit key gives 11 groups and a trailing blank.
QString emGrupos(const QString& chave) {
    QString grupos;
    for (int i = 0; i < chave.size(); i += 4)
        grupos += chave.mid(i, 4) + QLatin1Char(' ');
    return grupos;
}

// Uppercase hex SHA-1 of the UTF-8 text followed by the CSC bytes, which is the 40-character
// signature at the end of a built QR content.
QString sha1Maiusculo(const QString& texto, const QByteArray& csc) {
    return QString::fromLatin1(
        QCryptographicHash::hash(texto.toUtf8() + csc, QCryptographicHash::Sha1).toHex().toUpper());
}

} // namespace

TEST(NFCeTest, ReadingLeavesItsCheckPointsInTheLog) {
    const QString termino = s("=========================TERMINO CONSTROI OBJ.......................\n]");
    {
        receiptstest::LogTemporario log;
        // The document itself is discarded; only the log written while reading is checked.
        lida(fixture("nfce_autorizada.xml"));
        const QString linhas = log.conteudo();
        EXPECT_TRUE(
            linhas.contains(s("[INFO]................[\n\n=========================\nTESTE CASE2 OK") +
                            QString(57, QLatin1Char('.')) + s("\n]")));
        EXPECT_TRUE(linhas.contains(s("\nTESTE CASE3 OK.....")));
        EXPECT_TRUE(linhas.contains(termino));
        EXPECT_TRUE(linhas.contains(s("[INFO]................[30]\n")));
    }
    {
        receiptstest::LogTemporario log;
        lida(fixture("nfce_sem_qrcode.xml"));
        const QString linhas = log.conteudo();
        EXPECT_TRUE(linhas.contains(s("[INFO]................[") + kChaveNormal + s("]\n")));
        EXPECT_TRUE(linhas.contains(s("\nTESTE CASE3 OK 2.....")));
    }
    {
        receiptstest::LogTemporario log;
        lida(fixture("nfce_sem_endereco_uf.xml"));
        const QString linhas = log.conteudo();
        EXPECT_TRUE(linhas.contains(s("\nTESTE CASE3 FALSE.....")));
        EXPECT_TRUE(linhas.contains(termino));
        EXPECT_TRUE(linhas.contains(s("[INFO]................[4]\n")));
    }
}

TEST(NFCeTest, ReadsAuthorisedDocument) {
    const NFCe nfce = lida(fixture("nfce_autorizada.xml"));
    EXPECT_EQ(nfce.nNF(), s("123"));
    EXPECT_EQ(nfce.serie(), s("1"));
    EXPECT_EQ(nfce.dhEmi(), s("2024-12-10T15:30:45-03:00"));
    EXPECT_EQ(nfce.tpAmb(), s("1"));
    EXPECT_EQ(nfce.tpEmis(), s("1"));
    // The CNPJ carries its label and mask, and the CPF is masked. The issuer address puts a comma
    // after the street while the recipient address does not.
    EXPECT_EQ(nfce.emitCNPJ(), s("CNPJ 12.345.678/0001-95"));
    EXPECT_EQ(nfce.emitNome(), s("MERCEARIA QUORVEL LTDA"));
    EXPECT_EQ(nfce.emitEndereco(), s("Rua das Acácias, 120  Jardim São João Campinas SP"));
    EXPECT_EQ(nfce.emitIE(), s("111222333444"));
    EXPECT_TRUE(nfce.destCNPJ().isEmpty());
    EXPECT_EQ(nfce.destCPF(), s("123.456.789-09"));
    EXPECT_EQ(nfce.destNome(), s("Joana Ribeiro"));
    EXPECT_EQ(nfce.destEndereco(), s("Avenida Brasil 500  Centro Campinas SP"));
    EXPECT_EQ(nfce.entregaEndereco(), s("Rua do Porto 12 Galpão 3 Vila Industrial Campinas SP"));
    EXPECT_EQ(nfce.vFrete(), s("2.00"));
    EXPECT_EQ(nfce.vDesc(), s("5.00"));
    EXPECT_EQ(nfce.vNF(), s("1252.47"));
    EXPECT_EQ(nfce.vTroco(), s("0.53"));
    // The consultation text is the document's urlChave, a newline, then the key in groups of four.
    EXPECT_EQ(nfce.textoConsulta(), s("www.nfce.fazenda.sp.gov.br/consulta\n") + emGrupos(kChaveNormal));
    EXPECT_EQ(nfce.nProt(), s("135240000123456"));
    EXPECT_EQ(nfce.dhRecbto(), s("2024-12-10T15:30:47-03:00"));
    EXPECT_EQ(nfce.infAdFisco(), s("Documento emitido por ME ou EPP optante pelo Simples Nacional"));
    EXPECT_EQ(nfce.infCpl(), s("Pedido 4471 - entrega agendada"));
    EXPECT_EQ(nfce.vTotTrib(), s("188.32"));
    EXPECT_EQ(nfce.digestValue(), s("q1w2e3r4t5y6u7i8o9p0a1s2d3f="));

    const QList<orn::ItemNFCe> itens = nfce.itens();
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].cEAN(), s("7891000055123"));
    EXPECT_EQ(itens[1].cEAN(), s("SEM GTIN"));
    EXPECT_EQ(itens[1].qCom(), s("0.3500"));
    // An item with no cEAN element reads as empty, while "SEM GTIN" is kept as text.
    EXPECT_TRUE(itens[2].cEAN().isEmpty());
    EXPECT_EQ(itens[2].nItem(), s("3"));

    const QList<orn::Pagamento> pagamentos = nfce.pagamentos();
    ASSERT_EQ(pagamentos.size(), 3);
    EXPECT_EQ(pagamentos[0].descricao(), s("Dinheiro"));
    EXPECT_EQ(pagamentos[1].descricao(), s("Cartão de Crédito"));
    EXPECT_DOUBLE_EQ(pagamentos[1].valor(), 1200.0);
    EXPECT_EQ(pagamentos[2].descricao(), s("Outros"));
}

TEST(NFCeTest, BareDocumentReadsTheSameWithoutProtocol) {
    const NFCe bare = lida(fixture("nfce_sem_protocolo.xml"));
    const NFCe autorizada = lida(fixture("nfce_autorizada.xml"));
    // Without a protocol, every other value matches the authorised document; only nProt and
    // dhRecbto are empty.
    EXPECT_EQ(bare.textoConsulta(), autorizada.textoConsulta());
    EXPECT_EQ(bare.vNF(), autorizada.vNF());
    EXPECT_EQ(bare.itens().size(), 3);
    EXPECT_EQ(bare.digestValue(), autorizada.digestValue());
    EXPECT_TRUE(bare.nProt().isEmpty());
    EXPECT_TRUE(bare.dhRecbto().isEmpty());
}

TEST(NFCeTest, WithoutUrlChaveTheConsultationAddressComesFromTheStateTable) {
    QByteArray xml = fixture("nfce_sem_qrcode.xml");
    const NFCe producao = lida(xml);
    // Without urlChave the address comes from the state table by environment. tpAmb 1 gives the
    // production address and, after the replace, tpAmb 2 gives the homologation one.
    EXPECT_EQ(producao.textoConsulta(),
              s("https://www.nfce.fazenda.sp.gov.br/consulta\n") + emGrupos(kChaveNormal));
    EXPECT_TRUE(producao.destCPF().isEmpty());
    EXPECT_TRUE(producao.destEndereco().isEmpty());
    EXPECT_TRUE(producao.entregaEndereco().isEmpty());

    xml.replace("<tpAmb>1</tpAmb>", "<tpAmb>2</tpAmb>");
    EXPECT_TRUE(
        lida(xml).textoConsulta().startsWith(s("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n")));
}

TEST(NFCeTest, StateWithoutConsultationAddressStopsTheReadingAfterTheEnvironment) {
    // For a state with no consultation address, reading stops after tpAmb. Values read earlier are
    // kept and everything after stays empty.
    const NFCe nfce = lida(fixture("nfce_sem_endereco_uf.xml"));
    EXPECT_EQ(nfce.nNF(), s("123"));
    EXPECT_EQ(nfce.tpAmb(), s("1"));
    EXPECT_TRUE(nfce.textoConsulta().isEmpty());
    EXPECT_TRUE(nfce.tpEmis().isEmpty());
    EXPECT_TRUE(nfce.emitNome().isEmpty());
    EXPECT_TRUE(nfce.itens().isEmpty());
    EXPECT_TRUE(nfce.pagamentos().isEmpty());
}

TEST(NFCeTest, ContingencyAndEnvironmentAreKeptAsTexts) {
    const NFCe nfce = lida(fixture("nfce_contingencia.xml"));
    // Emission type and environment stay as the document's texts, with no conversion to numbers.
    EXPECT_EQ(nfce.tpEmis(), s("9"));
    EXPECT_EQ(nfce.tpAmb(), s("2"));
}

TEST(NFCeTest, StateAddressesByUseAndEnvironment) {
    const NFCe producao = lida(fixture("nfce_sem_qrcode.xml"));
    const NFCe homologacao = lida(fixture("nfce_contingencia.xml"));
    // With a second argument of 1 the call returns the consultation address, and with other values
    // such as 0 or 7 the QR address. The environment comes from each document's tpAmb.
    EXPECT_EQ(producao.enderecoPorUF(35, 1), s("https://www.nfce.fazenda.sp.gov.br/consulta"));
    EXPECT_EQ(homologacao.enderecoPorUF(35, 1), s("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"));
    EXPECT_EQ(producao.enderecoPorUF(35, 0), s("https://www.nfce.fazenda.sp.gov.br/qrcode?p="));
    EXPECT_EQ(homologacao.enderecoPorUF(35, 7),
              s("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="));
    // One address serves both environments; CE has a consultation address but no QR address.
    EXPECT_EQ(producao.enderecoPorUF(33, 0), homologacao.enderecoPorUF(33, 0));
    EXPECT_FALSE(producao.enderecoPorUF(23, 1).isEmpty());
    // Codes with no table entry give empty strings for both uses.
    for (const int cUF : {42, 10, 18, 30, 54, 0, -1}) {
        EXPECT_TRUE(producao.enderecoPorUF(cUF, 1).isEmpty()) << cUF;
        EXPECT_TRUE(producao.enderecoPorUF(cUF, 0).isEmpty()) << cUF;
    }
    // States 23, 31 and 32 have no QR address.
    for (const int cUF : {23, 31, 32})
        EXPECT_TRUE(producao.enderecoPorUF(cUF, 0).isEmpty()) << cUF;
}

TEST(NFCeTest, DocumentQrCodeIsUsedUnchanged) {
    const NFCe nfce = lida(fixture("nfce_autorizada.xml"));
    const QString proprio = s("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + kChaveNormal +
                            s("|2|1|1|0A1B2C3D4E5F60718293A4B5C6D7E8F901234567");
    // When the document carries its own QR content it is returned unchanged, ignoring both the CSC
    // id and the CSC.
    EXPECT_EQ(nfce.conteudoQRCode(1, kCSC), proprio);
    EXPECT_EQ(nfce.conteudoQRCode(99, QByteArrayLiteral("outro")), proprio);
}

TEST(NFCeTest, NormalEmissionQrIsSignedOverKeyEnvironmentAndCscId) {
    const NFCe nfce = lida(fixture("nfce_sem_qrcode.xml"));
    // The parameters are the key, a fixed 2, environment 1 and the CSC id, followed by '|' and the
    // uppercase SHA-1 of the parameters plus the CSC.
    const QString parametros = kChaveNormal + s("|2|1|7");
    const QString esperado = s("https://www.nfce.fazenda.sp.gov.br/qrcode?p=") + parametros + s("|") +
                             sha1Maiusculo(parametros, kCSC);
    const QString conteudo = nfce.conteudoQRCode(7, kCSC);
    EXPECT_EQ(conteudo, esperado);
    // The CSC only feeds the hash and never appears in the content.
    EXPECT_FALSE(conteudo.contains(QString::fromLatin1(kCSC)));

    const QString outroCSC = nfce.conteudoQRCode(7, QByteArrayLiteral("OUTRO0CSC"));
    // Only the final 40 hash characters depend on the CSC.
    EXPECT_EQ(outroCSC.left(outroCSC.size() - 40), conteudo.left(conteudo.size() - 40));
    EXPECT_NE(outroCSC.right(40), conteudo.right(40));
    // CSC id 0 is written as "0", not left out.
    EXPECT_TRUE(nfce.conteudoQRCode(0, kCSC).contains(s("|2|1|0|")));
}

TEST(NFCeTest, ContingencyQrCarriesDayTotalAndDigest) {
    const NFCe nfce = lida(fixture("nfce_contingencia.xml"));
    const QString digestHex = QString::fromLatin1(QByteArrayLiteral("q1w2e3r4t5y6u7i8o9p0a1s2d3f=").toHex());
    ASSERT_EQ(digestHex.size(), 56);
    // Contingency adds the day of emission 10, the total 1252.47 and the hex of the digest text
    // (28 characters become 56 hex digits) before the CSC id 1. The environment is 2 here.
    const QString parametros = kChaveContingencia + s("|2|2|10|1252.47|") + digestHex + s("|1");
    EXPECT_EQ(nfce.conteudoQRCode(1, kCSC), s("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") +
                                                parametros + s("|") + sha1Maiusculo(parametros, kCSC));
}

TEST(NFCeTest, StateWithoutQrAddressPutsNothingInFront) {
    QByteArray xml = fixture("nfce_sem_qrcode.xml");
    // Changing the Id's state digits to 23, a state with no QR address, makes the content start
    // directly with the key.
    xml.replace("NFe35", "NFe23");
    const NFCe nfce = lida(xml);
    EXPECT_TRUE(nfce.conteudoQRCode(1, kCSC).startsWith(s("23241212345678000195")));
}

TEST(NFCeTest, IssuerHeaderCarriesEmphasisBytes) {
    const NFCe nfce = lida(fixture("nfce_autorizada.xml"));
    const QString nome = s(
        "\x1b\x45\x01 MERCEARIA QUORVEL LTDA\n\x1b\x45 Rua das Acácias, 120  Jardim São João Campinas SP\n");
    // With flags 0 only the CNPJ line comes first, then the bold name and the address.
    EXPECT_EQ(nfce.cabecalhoEmitente(0), s("CNPJ 12.345.678/0001-95") + nome);
    // More than 38 characters with the IE: the bold name follows on the same line.
    EXPECT_EQ(nfce.cabecalhoEmitente(0x80), s("CNPJ 12.345.678/0001-95 IE 111222333444") + nome);
    QByteArray xml = fixture("nfce_autorizada.xml");
    xml.replace("<IE>111222333444</IE>", "<IE>11122233344</IE>");
    EXPECT_EQ(lida(xml).cabecalhoEmitente(0x80), s("CNPJ 12.345.678/0001-95 IE 11122233344\n") + nome);
}

TEST(NFCeTest, EmptyIssuerCnpjIsStillMasked) {
    const NFCe nfce = lida(QByteArrayLiteral(
        "<NFe><infNFe Id=\"NFe35000000000000000000000000000000000000000000\"><ide/></infNFe>"
        "<infNFeSupl><urlChave>u</urlChave></infNFeSupl></NFe>"));
    // An empty CNPJ still gets its mask, with blanks where the digits would be.
    EXPECT_EQ(nfce.emitCNPJ(), s("CNPJ   .   .   /    -"));
    // An empty address still yields the comma and five blanks from the empty parts around it.
    EXPECT_EQ(nfce.emitEndereco(), s(",") + QString(5, QLatin1Char(' ')));
}
