/*
 * Builds sale XML text from pieces. saleItem makes one det element with the given nItem, and
 * saleItems concatenates items numbered from 1. saleXml wraps items, a dest group and payment
 * groups in a fixed CFe document: ide and emit come before dest, and total and pgto follow the
 * items.
 */
#pragma once

#include <string>

// A sale XML as the point-of-sale application builds it (test environment data), with parts
// that tests replace to break one rule at a time.
namespace satlibtest {

// One unit at 10.00, matching the default single 10.00 payment; the escaped ampersand in xProd
// keeps entity text in the data.
inline std::string saleItem(int n) {
    return "<det nItem=\"" + std::to_string(n) +
           "\"><prod><cProd>7</cProd><xProd>SHAMPOO &amp; CIA</xProd><NCM>33051000</NCM><CFOP>5102</CFOP>"
           "<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>10.00</vUnCom><indRegra>A</indRegra><vDesc>0.00</vDesc>"
           "<vOutro>0.00</vOutro></prod><imposto><vItem12741>0.00</vItem12741><ICMS><ICMSSN102><Orig>0</Orig>"
           "<CSOSN>102</CSOSN></ICMSSN102></ICMS><PIS><PISNT><CST>04</CST></PISNT></PIS><COFINS><COFINSNT>"
           "<CST>04</CST></COFINSNT></COFINS></imposto></det>";
}

// A count of zero or less returns an empty string, so saleXml then builds a sale with no det.
inline std::string saleItems(int count) {
    std::string items;
    for (int n = 1; n <= count; ++n)
        items += saleItem(n);
    return items;
}

inline std::string
saleXml(const std::string& items = saleItem(1),
        const std::string& dest = "<dest><CPF>12345678909</CPF><xNome>MARIA JOSÉ</xNome></dest>",
        const std::string& payments = "<MP><cMP>01</cMP><vMP>10.00</vMP></MP>") {
    return "<CFe><infCFe versaoDadosEnt=\"0.07\"><ide><CNPJ>16716114000172</CNPJ>"
           "<signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO "
           "SAT</signAC><numeroCaixa>001</numeroCaixa></ide>"
           "<emit><CNPJ>08238299000129</CNPJ><IE>149392863111</IE><cRegTribISSQN>1</cRegTribISSQN>"
           "<indRatISSQN>N</indRatISSQN></emit>" +
           dest + items + "<total><vCFeLei12741>0.00</vCFeLei12741></total><pgto>" + payments +
           "</pgto></infCFe></CFe>";
}

} // namespace satlibtest
