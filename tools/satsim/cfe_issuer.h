#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace satsim {

// One document the simulated device has issued, with the fields its reply line carries.
struct IssuedCfe {
    std::string xml;       // the signed document, as returned in base64
    std::string accessKey; // 44 digits
    std::string timeStamp; // yyyyMMddhhmmss
    std::string total;     // vCFe, two decimals
    std::string buyer;     // the buyer's CPF or CNPJ, empty for none
    std::string qrSignature;
};

// What the device makes of sale data: the issued document, or the refusal naming the rule the
// data breaks.
struct SaleOutcome {
    std::optional<IssuedCfe> issued;
    std::string refusal; // empty when issued
};

// Turns sale and cancellation data into the documents a SAT device returns: numbered, with
// an access key (with its check digit), totals worked out from the items, and a signature.
// Not thread-safe.
class CfeIssuer {
public:
    explicit CfeIssuer(std::string satSerial = "900004019");

    // Refuses, as a device does, data that is not a sale (no CFe/infCFe) or has no item, an item
    // whose tax groups hold codes that are not theirs, and payments that add up to less than the
    // total; the change (vTroco) is the payments less the total. A refused sale takes no number.
    SaleOutcome issueSale(const std::string& saleXml, std::chrono::system_clock::time_point now);
    // Nothing when the data is not a cancellation (no CFeCanc/infCFe).
    std::optional<IssuedCfe> issueCancellation(const std::string& cancelXml, const IssuedCfe& sale,
                                               std::chrono::system_clock::time_point now);

private:
    std::string m_satSerial;
    int m_nextNumber = 1;
};

// The access key's check digit: modulo 11 over the 43 first digits, weights 2..9 from the
// right; remainders 0 and 1 give 0.
char accessKeyCheckDigit(const std::string& first43);

} // namespace satsim
