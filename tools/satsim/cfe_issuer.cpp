/*
 * Builds the documents a simulated SAT device returns for sale and cancellation data, working on
 * XML through pugixml. issueSale reads the given sale, adds up its amounts in exact integer cents
 * and checks them with refusalOf. Only an accepted sale takes the next number from the counter it
 * shares with cancellations. It then writes a new CFe: identification with the access key, a fixed
 * issuer, copies of the buyer, items and payments, the totals, and two signatures.
 * issueCancellation takes the sale's key, total and buyer to write a CFeCanc.
 */
#include "tools/satsim/cfe_issuer.h"

#include "tools/satsim/base64.h"
#include "tools/satsim/tax_group_rules.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string_view>

namespace satsim {
namespace {

constexpr const char* kStateCode = "35";
constexpr const char* kModel = "59";

// A non-negative decimal text ("12.5", "0.7500") as a whole number of its `places`-th decimal
// unit, exactly, whatever the process locale says; 0 for anything else. The device adds up in
// decimal: 0.750 × 49.90 is 37.425, which rounds to 37.43, where binary fractions give 37.42.
long long scaled(std::string_view text, int places) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string fraction(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
    // Pads or cuts the fraction to exactly `places` digits: "12.5" at 2 places becomes 12 and
    // "50", giving 1250; "0.7500" at 3 places keeps "750", giving 750.
    fraction.resize(static_cast<std::size_t>(places), '0');
    long long wholeValue = 0;
    long long fractionValue = 0;
    const auto [wholeEnd, wholeError] =
        std::from_chars(whole.data(), whole.data() + whole.size(), wholeValue);
    const auto [fractionEnd, fractionError] =
        std::from_chars(fraction.data(), fraction.data() + fraction.size(), fractionValue);
    // Both parts must parse completely; an empty whole part fails, so an absent element, whose
    // child_value is empty text, counts as 0.
    if (wholeError != std::errc() || wholeEnd != whole.data() + whole.size() ||
        fractionError != std::errc() || fractionEnd != fraction.data() + fraction.size())
        return 0;
    long long unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    return wholeValue * unit + fractionValue;
}

long long cents(const char* text) {
    return scaled(text, 2);
}

// Cents as decimal text with two places and the sign in front: -5 gives "-0.05", 3743 gives
// "37.43".
std::string twoDecimals(long long inCents) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%s%lld.%02lld", inCents < 0 ? "-" : "", std::llabs(inCents) / 100,
                  std::llabs(inCents) % 100);
    return text;
}

std::string digitsOnly(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    return digits;
}

// Left-pads with zeros to `width` and keeps a longer number whole: 42 at width 6 gives "000042".
std::string fixedDigits(long long value, int width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') + text;
}

// The device's clock keeps the official time of Brasília (UTC−3, no daylight saving), whatever the
// zone of the computer it is plugged into.
std::tm deviceTime(std::chrono::system_clock::time_point now) {
    // Moving the instant back three hours and reading it as UTC gives the clock fields of UTC−3.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now - std::chrono::hours(3));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

std::string formatTime(const std::tm& parts, const char* pattern) {
    char text[32] = {};
    std::strftime(text, sizeof text, pattern, &parts);
    return text;
}

// A stand-in for the device's RSA signature: 256 bytes derived from what is signed.
std::string signature(const std::string& signedText) {
    // The low bit is forced on because the xorshift steps keep a zero state at zero. The bytes
    // depend only on the text and on std::hash, whose values are not fixed across standard
    // libraries.
    std::uint64_t state = std::hash<std::string>{}(signedText) | 1;
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        bytes.push_back(static_cast<char>(state & 0xFF));
    }
    // 256 bytes give 344 base64 characters.
    return toBase64(bytes);
}

std::string accessKey(const std::string& issuerCnpj, const std::string& serial, int number,
                      const std::tm& parts) {
    const std::string cnpj = digitsOnly(issuerCnpj).substr(0, 14);
    // With the default 9-digit serial the parts are 2 + 4 + 14 + 2 + 9 + 6 + 6 = 43 digits, the
    // CNPJ left-padded to 14; the check digit makes 44. The six digits before the check digit are
    // the number times 7919 modulo one million: number 1 gives 007919.
    const std::string key = kStateCode + formatTime(parts, "%y%m") + std::string(14 - cnpj.size(), '0') +
                            cnpj + kModel + serial + fixedDigits(number, 6) +
                            fixedDigits((number * 7919L) % 1000000, 6);
    return key + accessKeyCheckDigit(key);
}

std::string serialize(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

void appendText(pugi::xml_node parent, const char* name, const std::string& value) {
    parent.append_child(name).text().set(value.c_str());
}

// An item's gross value in cents: qCom × vUnCom rounded to the cent, half up.
long long grossCents(pugi::xml_node prod) {
    // qCom at 4 places times vUnCom at 3 gives 7 places; adding half of 100000 and dividing rounds
    // to cents: 7500 × 49900 = 374250000, plus 50000, over 100000, gives 3743.
    const long long product = scaled(prod.child_value("qCom"), 4) * scaled(prod.child_value("vUnCom"), 3);
    return (product + 50'000) / 100'000;
}

// Writes the item's gross and net values the device works out.
void completeItem(pugi::xml_node prod) {
    const long long gross = grossCents(prod);
    const long long net = gross - cents(prod.child_value("vDesc"));
    // vProd goes after vUnCom and vItem after indRegra in the copied item; vItem is the gross less
    // vDesc.
    prod.insert_child_after("vProd", prod.child("vUnCom")).text().set(twoDecimals(gross).c_str());
    prod.insert_child_after("vItem", prod.child("indRegra")).text().set(twoDecimals(net).c_str());
}

// The amounts of a sale, in cents, as the device adds them up from what was written.
struct SaleAmounts {
    long long gross = 0;
    long long discount = 0;
    long long paid = 0;
    long long total() const { return gross - discount; }
};

// Adds up from the items as given and not from any vProd or vItem the caller wrote, so the totals
// always follow the rounding of grossCents.
SaleAmounts amountsOf(pugi::xml_node sale) {
    SaleAmounts amounts;
    for (pugi::xml_node item : sale.children("det")) {
        amounts.gross += grossCents(item.child("prod"));
        amounts.discount += cents(item.child("prod").child_value("vDesc"));
    }
    for (pugi::xml_node payment : sale.child("pgto").children("MP"))
        amounts.paid += cents(payment.child_value("vMP"));
    return amounts;
}

// The rule the sale breaks, as the device's refusal names it; empty when it keeps them all.
std::string refusalOf(pugi::xml_node sale, const SaleAmounts& amounts) {
    // Checks in this order and returns the first rule broken: no sale or no item, then each item's
    // tax groups in document order, then payments below the total. Payments above the total are
    // accepted and become change.
    if (!sale || !sale.child("det"))
        return "Erro de validação do conteúdo.";
    for (pugi::xml_node item : sale.children("det"))
        if (const auto refusal = taxGroupRefusal(item))
            return *refusal;
    if (amounts.paid < amounts.total())
        return "Rejeição: total dos pagamentos (" + twoDecimals(amounts.paid) +
               ") menor que o valor total do CF-e (" + twoDecimals(amounts.total()) + ")";
    return {};
}

void appendIdentification(pugi::xml_node ide, pugi::xml_node given, const std::string& serial, int number,
                          const std::string& key, const std::tm& parts) {
    appendText(ide, "cUF", kStateCode);
    // cNF is the six digits at positions 37 to 42 of the key, just before the check digit; cDV is
    // the 44th digit.
    appendText(ide, "cNF", key.substr(37, 6));
    appendText(ide, "mod", kModel);
    appendText(ide, "nserieSAT", serial);
    appendText(ide, "nCFe", fixedDigits(number, 6));
    appendText(ide, "dEmi", formatTime(parts, "%Y%m%d"));
    appendText(ide, "hEmi", formatTime(parts, "%H%M%S"));
    appendText(ide, "cDV", key.substr(43));
    appendText(ide, "tpAmb", "2");
    appendText(ide, "CNPJ", given.child_value("CNPJ"));
    appendText(ide, "signAC", given.child_value("signAC"));
    // Left empty here; issueSale and issueCancellation fill it once the QR signature is known.
    appendText(ide, "assinaturaQRCODE", "");
    appendText(ide, "numeroCaixa", given.child_value("numeroCaixa"));
}

void appendIssuer(pugi::xml_node emit, pugi::xml_node given) {
    appendText(emit, "CNPJ", given.child_value("CNPJ"));
    // Name, trade name and address are fixed; CNPJ, IE and indRatISSQN come from the given emit.
    appendText(emit, "xNome", "EMPRESA DEMONSTRACAO LTDA");
    appendText(emit, "xFant", "QUORVEL DEMO");
    pugi::xml_node address = emit.append_child("enderEmit");
    appendText(address, "xLgr", "RUA DAS FLORES");
    appendText(address, "nro", "100");
    appendText(address, "xBairro", "CENTRO");
    appendText(address, "xMun", "SAO PAULO");
    appendText(address, "CEP", "01001000");
    appendText(emit, "IE", given.child_value("IE"));
    appendText(emit, "cRegTrib", "1");
    appendText(emit, "indRatISSQN", given.child_value("indRatISSQN"));
}

} // namespace

char accessKeyCheckDigit(const std::string& first43) {
    int sum = 0;
    int weight = 2;
    for (auto it = first43.rbegin(); it != first43.rend(); ++it) {
        // Goes from the rightmost digit with weights 2, 3, ..., 9, then 2 again.
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // A remainder of 5 gives check digit 6; remainders 0 and 1 both give 0.
    const int rest = sum % 11;
    return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}

CfeIssuer::CfeIssuer(std::string satSerial) : m_satSerial(std::move(satSerial)) {}

SaleOutcome CfeIssuer::issueSale(const std::string& saleXml, std::chrono::system_clock::time_point now) {
    pugi::xml_document sale;
    // A load failure leaves an empty document, so given is null and refusalOf refuses it.
    sale.load_buffer(saleXml.data(), saleXml.size());
    const pugi::xml_node given = sale.child("CFe").child("infCFe");
    const SaleAmounts amounts = amountsOf(given);
    if (std::string refusal = refusalOf(given, amounts); !refusal.empty())
        return {std::nullopt, std::move(refusal)};
    const std::tm parts = deviceTime(now);
    // Taken only after the refusal check, so a refused sale leaves the numbering unchanged.
    const int number = m_nextNumber++;
    IssuedCfe issued;
    issued.accessKey = accessKey(given.child("emit").child_value("CNPJ"), m_satSerial, number, parts);
    issued.timeStamp = formatTime(parts, "%Y%m%d%H%M%S");

    pugi::xml_document document;
    pugi::xml_node info = document.append_child("CFe").append_child("infCFe");
    info.append_attribute("Id").set_value(("CFe" + issued.accessKey).c_str());
    info.append_attribute("versao").set_value("0.07");
    // versaoDadosEnt is copied from the input; the other attributes are fixed.
    info.append_attribute("versaoDadosEnt").set_value(given.attribute("versaoDadosEnt").value());
    info.append_attribute("versaoSB").set_value("010000");
    pugi::xml_node ide = info.append_child("ide");
    appendIdentification(ide, given.child("ide"), m_satSerial, number, issued.accessKey, parts);
    appendIssuer(info.append_child("emit"), given.child("emit"));
    info.append_copy(given.child("dest"));
    for (pugi::xml_node item : given.children("det"))
        completeItem(info.append_copy(item).child("prod"));
    issued.total = twoDecimals(amounts.total());
    pugi::xml_node total = info.append_child("total");
    pugi::xml_node icms = total.append_child("ICMSTot");
    appendText(icms, "vICMS", "0.00");
    appendText(icms, "vProd", twoDecimals(amounts.gross));
    appendText(icms, "vDesc", twoDecimals(amounts.discount));
    appendText(icms, "vOutro", "0.00");
    appendText(total, "vCFe", issued.total);
    appendText(total, "vCFeLei12741", "0.00");
    // vTroco goes inside the copied pgto; the refusal check makes payments at least the total, so
    // it is never negative.
    appendText(info.append_copy(given.child("pgto")), "vTroco", twoDecimals(amounts.paid - amounts.total()));

    const pugi::xml_node dest = given.child("dest");
    // A CNPJ wins over a CPF; with no dest both are empty text, so buyer is empty.
    issued.buyer = dest.child("CNPJ") ? dest.child_value("CNPJ") : dest.child_value("CPF");
    // The QR signature covers key, time stamp, total and buyer, and is written into ide before the
    // document is serialized, so the document signature covers it too.
    issued.qrSignature = signature(issued.accessKey + issued.timeStamp + issued.total + issued.buyer);
    ide.child("assinaturaQRCODE").text().set(issued.qrSignature.c_str());
    document.child("CFe")
        .append_child("Signature")
        .append_child("SignatureValue")
        .text()
        .set(signature(serialize(document)).c_str());
    issued.xml = serialize(document);
    return {std::move(issued), {}};
}

std::optional<IssuedCfe> CfeIssuer::issueCancellation(const std::string& cancelXml, const IssuedCfe& sale,
                                                      std::chrono::system_clock::time_point now) {
    pugi::xml_document cancel;
    cancel.load_buffer(cancelXml.data(), cancelXml.size());
    // A parse failure or a different root gives a null node, and nothing is issued and no number
    // is taken.
    const pugi::xml_node given = cancel.child("CFeCanc").child("infCFe");
    if (!given) {
        return std::nullopt;
    }
    const std::tm parts = deviceTime(now);
    const int number = m_nextNumber++;
    // Starts from the sale, so total and buyer carry over; key, time stamp, signature and xml are
    // replaced.
    IssuedCfe issued = sale;
    // Characters 6 to 19 of the sale's key are its issuer CNPJ, after the 2-digit state code and
    // the 4-digit year and month.
    issued.accessKey = accessKey(sale.accessKey.substr(6, 14), m_satSerial, number, parts);
    issued.timeStamp = formatTime(parts, "%Y%m%d%H%M%S");

    pugi::xml_document document;
    pugi::xml_node info = document.append_child("CFeCanc").append_child("infCFe");
    info.append_attribute("Id").set_value(("CFe" + issued.accessKey).c_str());
    info.append_attribute("chCanc").set_value(given.attribute("chCanc").value());
    info.append_attribute("versao").set_value("0.07");
    // dEmi and hEmi are the sale's date and time, its time stamp split after yyyyMMdd; the
    // cancellation's own time goes into ide.
    appendText(info, "dEmi", sale.timeStamp.substr(0, 8));
    appendText(info, "hEmi", sale.timeStamp.substr(8));
    pugi::xml_node ide = info.append_child("ide");
    appendIdentification(ide, given.child("ide"), m_satSerial, number, issued.accessKey, parts);
    pugi::xml_node emit = info.append_child("emit");
    appendText(emit, "CNPJ", sale.accessKey.substr(6, 14));
    pugi::xml_node dest = info.append_child("dest");
    // A buyer longer than 11 characters is taken as a 14-digit CNPJ, anything else as a CPF, an
    // empty buyer included.
    appendText(dest, sale.buyer.size() > 11 ? "CNPJ" : "CPF", sale.buyer);
    appendText(info.append_child("total"), "vCFe", sale.total);
    // Unlike a sale's signature, this one leaves out the buyer.
    issued.qrSignature = signature(issued.accessKey + issued.timeStamp + sale.total);
    ide.child("assinaturaQRCODE").text().set(issued.qrSignature.c_str());
    issued.xml = serialize(document);
    return issued;
}

} // namespace satsim
