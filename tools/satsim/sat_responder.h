#pragma once

#include "tools/satsim/cfe_issuer.h"

#include <map>
#include <optional>
#include <string>

namespace satsim {

// The behaviour of a SAT device behind its line protocol: it checks the activation code,
// issues and cancels CF-e documents, keeps every reply by session number, and answers each
// request line with one reply line. Result codes follow the device's convention: the
// command's group (04 for AtivarSAT up to 19 for ConsultarUltimaSessaoFiscal) and 000 for
// success, 001 for a wrong activation code. Not thread-safe.
class SatResponder {
public:
    static constexpr const char* kDefaultActivationCode = "12345678";

    explicit SatResponder(std::string activationCode = kDefaultActivationCode);

    // The reply line to one request line (both without line end); empty when the line is
    // not a request (no command code and session number).
    std::string answer(const std::string& requestLine);

    const std::string& activationCode() const { return m_activationCode; }
    std::size_t salesIssued() const { return m_salesIssued; }
    std::size_t cancellationsIssued() const { return m_cancellationsIssued; }
    bool blocked() const { return m_blocked; }

private:
    struct Request;
    std::string dispatch(const Request& request);
    std::string sale(const Request& request);
    std::string cancellation(const Request& request);
    std::string endToEndTest(const Request& request);
    std::string activation(const Request& request);
    std::string codeChange(const Request& request);
    std::string storedReply(const Request& request, const std::string& stored, const char* absent);

    std::string m_activationCode;
    CfeIssuer m_issuer;
    std::optional<IssuedCfe> m_lastSale;
    std::map<long, std::string> m_replies;
    std::string m_lastFiscalReply;
    bool m_blocked = false;
    std::size_t m_salesIssued = 0;
    std::size_t m_cancellationsIssued = 0;
};

} // namespace satsim
