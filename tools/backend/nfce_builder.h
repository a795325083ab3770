#pragma once

#include "tools/backend/wire_format.h"

#include <string>

namespace standin {

// What an authorised NFC-e gives back to the client.
struct IssuedNfce {
    std::string xml;       // the authorised document, root nfeProc, layout 4.00
    std::string accessKey; // 44 digits
    std::string number;    // invoice number
    std::string series;
    std::string emissionAt; // "2024-03-05T14:07:09.120-03:00"
};

// Builds the authorised NFC-e of a sale (only its products become items) as the backend would
// after the tax authority's approval, in the test environment. The QR code carries the
// consultation data but a stand-in digest, not one computed with the company's CSC.
IssuedNfce buildNfce(const Json& company, const Json& sale, const Json& productCatalogue, long long number,
                     const std::string& emissionAt);

// The check digit of an access key's first 43 digits (modulus 11, weights 2 to 9 from the right).
int accessKeyCheckDigit(const std::string& first43);

} // namespace standin
