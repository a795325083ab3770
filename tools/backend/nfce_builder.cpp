/*
 * Assembles an authorised NFC-e as one XML string from a company, a sale and the product
 * catalogue. buildNfce first derives the 44-digit access key. It then joins the sections in
 * document order: identification, issuer, optional recipient, one item per product line from
 * productItems, totals, transport, payments, the QR code supplement and a protocol block.
 * productItems returns the item markup together with its running sums. buildNfce passes those same
 * sums to totals and, as the net value, to payments, so vProd, vDesc, vNF and the paid amounts
 * agree. Every text value goes through element, which escapes it.
 */
#include "tools/backend/nfce_builder.h"

#include <functional>

namespace standin {
namespace {

// Replaces the four markup characters &, <, > and " with entities so a value can sit between tags;
// every other byte, including multi-byte UTF-8, is copied unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Only the text is escaped; the tag name is written as given.
std::string element(const std::string& name, const std::string& text) {
    return "<" + name + ">" + escaped(text) + "</" + name + ">";
}

// Fits digits to exactly width characters: shorter text is left-padded with zeros, longer text
// keeps its last width characters. For example padded("42", 5) gives "00042" and
// padded("1234567890", 8) gives "34567890".
std::string padded(const std::string& digits, std::size_t width) {
    return digits.size() >= width ? digits.substr(digits.size() - width)
                                  : std::string(width - digits.size(), '0') + digits;
}

// Any state other than the three listed falls back to "31".
std::string stateCode(const std::string& state) {
    return state == "SP" ? "35" : state == "RJ" ? "33" : state == "PR" ? "41" : "31";
}

// Linear search where the first entry whose "id" equals id wins; nullptr means the item has no
// catalogue entry.
const Json* findProduct(const Json& catalogue, const Json& id) {
    for (const Json& each : catalogue)
        if (each["id"] == id)
            return &each;
    return nullptr;
}

// The det markup plus the gross total (sum of qty × price) and the summed discounts, kept apart so
// totals can report both.
struct Items {
    std::string xml;
    double total = 0;
    double discount = 0;
};

// Lines whose item_type is not "Product" are skipped entirely, so they add neither markup nor
// value, and nItem counts products only, starting at 1.
Items productItems(const Json& sale, const Json& catalogue) {
    Items items;
    int number = 0;
    for (const Json& item : sale["sale_items"]) {
        if (textOf(item, "item_type") != "Product")
            continue;
        const Json* product = findProduct(catalogue, item["item_id"]);
        // A missing or non-numeric qty, price or discount counts as 0.
        const double qty = numberOf(item["qty"]).value_or(0);
        const double price = numberOf(item["price"]).value_or(0);
        const double discount = numberOf(item["discount"]).value_or(0);
        // The discount is not subtracted here; vProd is the gross value, and the discount goes
        // into vDesc and the document total.
        const double gross = qty * price;
        items.total += gross;
        items.discount += discount;
        // Without a catalogue entry the unit, NCM and CFOP fall back to fixed defaults.
        const std::string unit = product ? textOf(*product, "unit_id") : "UN";
        // item_id is written as its JSON text, so a numeric id 7 becomes "7".
        std::string prod = element("cProd", item["item_id"].dump()) + element("cEAN", "SEM GTIN") +
                           element("xProd", textOf(item, "item_name")) +
                           element("NCM", product ? textOf(*product, "ncm_id") : "00000000") +
                           element("CFOP", product ? textOf(*product, "cfop") : "5102") +
                           element("uCom", unit) + element("qCom", decimalText(qty, 4)) +
                           element("vUnCom", decimalText(price, 2)) + element("vProd", decimalText(gross)) +
                           element("cEANTrib", "SEM GTIN") + element("uTrib", unit) +
                           element("qTrib", decimalText(qty, 4)) + element("vUnTrib", decimalText(price, 2));
        // vDesc appears only for a positive discount.
        if (discount > 0)
            prod += element("vDesc", decimalText(discount));
        prod += element("indTot", "1");
        // Every item gets the same fixed tax block with zero bases and values.
        const std::string taxes =
            "<imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
            "<PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>"
            "<COFINS><COFINSOutr><CST>49</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00</vCOFINS>"
            "</COFINSOutr></COFINS></imposto>";
        items.xml +=
            "<det nItem=\"" + std::to_string(++number) + "\"><prod>" + prod + "</prod>" + taxes + "</det>";
    }
    return items;
}

// The payments up to the document's value, in the sale's order; any excess is the change.
std::string payments(const Json& sale, double value) {
    std::string xml = "<pag>";
    double left = value;
    double paid = 0;
    for (const Json& payment : sale["sale_payments"]) {
        const double amount = numberOf(payment["amount"]).value_or(0);
        paid += amount;
        // Once the value is covered, later payments are still added to paid but get no detPag
        // entry. Example: value 50 with payments 30, 40 and 10 lists the first two (left goes 50,
        // 20, −20), skips the third, and sends vTroco 80 − 50 = 30.
        if (left <= 0)
            continue;
        // A listed payment shows its full amount even when it exceeds what was left.
        xml += "<detPag>" + element("tPag", textOf(payment, "payment_method_sefaz_id")) +
               element("vPag", decimalText(amount)) + "</detPag>";
        left -= amount;
    }
    return xml + element("vTroco", decimalText(paid > value ? paid - value : 0)) + "</pag>";
}

// Only vProd, vDesc and vNF vary; every other ICMSTot field is written as 0.00 in a fixed order.
std::string totals(double products, double discount) {
    std::string xml = "<total><ICMSTot>";
    for (const char* zero : {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST", "vFCPSTRet"})
        xml += element(zero, "0.00");
    xml += element("vProd", decimalText(products)) + element("vFrete", "0.00") + element("vSeg", "0.00") +
           element("vDesc", decimalText(discount));
    for (const char* zero : {"vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS", "vOutro"})
        xml += element(zero, "0.00");
    // vNF is products minus discount, the same net value buildNfce hands to payments.
    return xml + element("vNF", decimalText(products - discount)) + "</ICMSTot></total>";
}

} // namespace

// Walks the digits from last to first with weights 2, 3, …, 9 and then 2 again; a remainder of 0
// or 1 gives 0. Example: for "12", 2×2 + 1×3 = 7, 7 mod 11 = 7, so the digit is 11 − 7 = 4. Each
// character is assumed to be a decimal digit.
int accessKeyCheckDigit(const std::string& first43) {
    int sum = 0;
    int weight = 2;
    for (auto digit = first43.rbegin(); digit != first43.rend(); ++digit) {
        sum += (*digit - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// Expects emissionAt in the layout shown for IssuedNfce::emissionAt; the substrings below rely on
// its fixed character positions.
IssuedNfce buildNfce(const Json& company, const Json& sale, const Json& catalogue, long long number,
                     const std::string& emissionAt) {
    const std::string state = textOf(company, "state");
    // Characters 2–3 are the last two digits of the year and characters 5–6 the month.
    const std::string yymm = emissionAt.substr(2, 2) + emissionAt.substr(5, 2);
    // The eight-digit numeric code comes from hashing the emission time, so two documents with the
    // same emissionAt get the same code.
    const std::string code = padded(std::to_string(std::hash<std::string>{}(emissionAt) % 100000000), 8);
    const std::string series = "1";
    // The 43 digits are 2 for the state code, 4 for yymm, 14 for the tax id, 2 for model 65, 3 for
    // the series, 9 for the number, 1 for the emission type and 8 for the code. padded truncates
    // longer values from the left, so the length never changes.
    std::string key = stateCode(state) + yymm + padded(textOf(company, "federal_tax_id"), 14) + "65" +
                      padded(series, 3) + padded(std::to_string(number), 9) + "1" + code;
    const std::string checkDigit = std::to_string(accessKeyCheckDigit(key));
    key += checkDigit;
    // Drops characters 19–22, the dot and milliseconds, and keeps the seconds and the zone offset.
    const std::string dhEmi = emissionAt.substr(0, 19) + emissionAt.substr(23);

    const std::string ide = "<ide>" + element("cUF", stateCode(state)) + element("cNF", code) +
                            element("natOp", "VENDA") + element("mod", "65") + element("serie", series) +
                            element("nNF", std::to_string(number)) + element("dhEmi", dhEmi) +
                            element("tpNF", "1") + element("idDest", "1") +
                            element("cMunFG", textOf(company, "city_code")) + element("tpImp", "4") +
                            element("tpEmis", "1") + element("cDV", checkDigit) + element("tpAmb", "2") +
                            element("finNFe", "1") + element("indFinal", "1") + element("indPres", "1") +
                            element("procEmi", "0") + element("verProc", "Quorvel 1.0") + "</ide>";
    const std::string emit =
        "<emit>" + element("CNPJ", textOf(company, "federal_tax_id")) +
        element("xNome", textOf(company, "name")) + element("xFant", textOf(company, "name")) +
        "<enderEmit>" + element("xLgr", textOf(company, "address")) +
        element("nro", textOf(company, "address_number")) +
        element("xBairro", textOf(company, "neighborhood")) + element("cMun", textOf(company, "city_code")) +
        element("xMun", textOf(company, "city_name")) + element("UF", state) +
        element("CEP", textOf(company, "zip")) + element("cPais", "1058") + element("xPais", "BRASIL") +
        "</enderEmit>" + element("IE", textOf(company, "state_tax_id")) + element("CRT", "1") + "</emit>";
    std::string dest;
    // The recipient is written only when the sale has a customer object; a 14-character tax id is
    // sent as CNPJ and any other length as CPF.
    if (sale["customer"].is_object()) {
        const std::string taxId = textOf(sale["customer"], "federal_tax_id");
        dest = "<dest>" + element(taxId.size() == 14 ? "CNPJ" : "CPF", taxId) +
               element("xNome", textOf(sale["customer"], "short_name")) + element("indIEDest", "9") +
               "</dest>";
    }
    const Items items = productItems(sale, catalogue);
    // The net value, equal to vNF, against which payments decides what is paid and what is change.
    const double value = items.total - items.discount;
    // A hash of key and emission time, padded to 20 characters; it is used as digVal and, doubled,
    // at the end of the QR code data.
    const std::string digest = padded(std::to_string(std::hash<std::string>{}(key + dhEmi)), 20);
    const std::string portal = "https://portalsped.fazenda.mg.gov.br/portalnfce";
    const std::string supplement = "<infNFeSupl>" +
                                   element("qrCode", portal + "/sistema/qrcode.xhtml?p=" + key + "|2|2|" +
                                                         company["csc_id"].dump() + "|" + digest + digest) +
                                   element("urlChave", portal) + "</infNFeSupl>";
    const std::string protocol =
        "<protNFe versao=\"4.00\"><infProt>" + element("tpAmb", "2") +
        element("verAplic", "Quorvel-Local-1.0") + element("chNFe", key) + element("dhRecbto", dhEmi) +
        element("nProt", "1" + padded(std::to_string(number), 14)) + element("digVal", digest) +
        element("cStat", "100") + element("xMotivo", "Autorizado o uso da NF-e") + "</infProt></protNFe>";
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" +
        key + "\">" + ide + emit + dest + items.xml + totals(items.total, items.discount) +
        "<transp><modFrete>9</modFrete></transp>" + payments(sale, value) +
        "<infAdic><infCpl>Emitida pelo backend local de demonstração</infCpl></infAdic></infNFe>" +
        supplement + "</NFe>" + protocol + "</nfeProc>";
    // The number and series are returned as text, and emissionAt is returned as received.
    return {std::move(xml), key, std::to_string(number), series, emissionAt};
}

} // namespace standin
