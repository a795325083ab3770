/*
 * Turns one '|'-separated request line into one reply line. answer() parses the line, checks the
 * field count and the activation code, and dispatch() passes the request to the handler for its
 * command code. Every reply to a parsed request, error replies included, is stored under its
 * session number for later look-ups. Sale and cancellation replies are also kept as the last
 * fiscal reply. Only the last issued sale can be cancelled, and a successful cancellation forgets
 * it.
 */
#include "tools/satsim/sat_responder.h"

#include "tools/satsim/base64.h"

#include <charconv>
#include <vector>

namespace satsim {
namespace {

// Fields each command carries after its session number.
constexpr int kFieldCounts[16] = {4, 2, 2, 3, 0, 2, 1, 2, 2, 3, 1, 1, 1, 1, 4, 1};

// Indexed by command code; dispatch() sends the entry for a code as the text field of its plain
// success reply.
constexpr const char* kSuccessTexts[16] = {
    "Ativado corretamente",
    "Certificado transmitido com sucesso",
    "Emitido com sucesso + conteúdo notas.",
    "Cupom cancelado com sucesso + conteúdo CF-eSAT cancelado.",
    "SAT em operação",
    "Emitido com sucesso",
    "Resposta com Sucesso",
    "",
    "Rede Configurada com Sucesso",
    "Assinatura do AC Registrada",
    "Software Atualizado com Sucesso",
    "Transferência completa",
    "Equipamento SAT bloqueado com sucesso.",
    "Equipamento SAT desbloqueado com sucesso.",
    "Código de ativação alterado com sucesso.",
    "",
};

constexpr const char* kWrongActivationCode = "Código de ativação inválido";

// Splits on every '|' and keeps empty fields, so "" gives one empty field and "6|12|" gives "6",
// "12" and "".
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '|') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

// Accepts only a string that is wholly a decimal number: "", "12a" and " 12" give nothing.
std::optional<long> number(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Command 2 with detail 0 gives 6000, which is padded to "06000"; command 14 with detail 2 gives
// "18002" with no padding.
std::string resultCode(int command, int detail) {
    const int code = (command + 4) * 1000 + detail;
    return (code < 10000 ? "0" : "") + std::to_string(code);
}

// Adds no trailing bar, but each empty field still adds its own bar, so {"1", "", ""} gives "1||".
std::string join(std::initializer_list<std::string> fields) {
    std::string line;
    bool first = true;
    for (const std::string& field : fields) {
        line += (first ? "" : "|") + field;
        first = false;
    }
    return line;
}

} // namespace

// session keeps the text exactly as it was sent, zeros included, so every reply echoes it
// unchanged; sessionNumber is the key into m_replies.
struct SatResponder::Request {
    int code;
    std::string session;
    long sessionNumber;
    std::vector<std::string> fields; // after the session number
};

SatResponder::SatResponder(std::string activationCode) : m_activationCode(std::move(activationCode)) {}

std::string SatResponder::answer(const std::string& requestLine) {
    std::vector<std::string> fields = split(requestLine);
    const auto code = number(fields[0]);
    const auto session = fields.size() > 1 ? number(fields[1]) : std::nullopt;
    // Lines that fail this check get an empty reply and are not stored.
    if (!code || *code < 0 || *code > 15 || !session) {
        return {};
    }
    Request request{static_cast<int>(*code), fields[1], *session, {fields.begin() + 2, fields.end()}};
    std::string reply;
    // A wrong field count gives detail 99. Because this check runs first, every later step can
    // safely index fields up to the expected count.
    if (static_cast<int>(request.fields.size()) != kFieldCounts[request.code]) {
        reply = join({request.session, resultCode(request.code, 99), "Erro desconhecido", "", ""});
    } else if (request.code != 4 && request.fields[request.code == 0 ? 1 : 0] != m_activationCode) {
        // Sale and cancellation replies carry an extra "0000" field, and their error reply keeps
        // that layout.
        const bool saleLayout = request.code == 2 || request.code == 3;
        reply =
            saleLayout
                ? join({request.session, resultCode(request.code, 1), "0000", kWrongActivationCode, "", ""})
                : join({request.session, resultCode(request.code, 1), kWrongActivationCode, "", ""});
    } else {
        reply = dispatch(request);
    }
    // A repeated session number replaces the reply stored earlier.
    m_replies[request.sessionNumber] = reply;
    return reply;
}

// Codes without a case of their own, and codes 12 and 13 after they set the flag, get a plain
// success reply.
std::string SatResponder::dispatch(const Request& request) {
    const std::string ok = resultCode(request.code, 0);
    const std::string text = kSuccessTexts[request.code];
    switch (request.code) {
    case 0:
        return activation(request);
    case 2:
        return sale(request);
    case 3:
        return cancellation(request);
    case 5:
        return endToEndTest(request);
    case 6:
        return join({request.session,
                     ok,
                     text,
                     "",
                     "",
                     "900004019",
                     "DHCP",
                     "192.168.0.10",
                     "00:11:22:33:44:55",
                     "255.255.255.0",
                     "192.168.0.1",
                     "8.8.8.8",
                     "8.8.4.4",
                     "CONECTADO",
                     m_blocked ? "BLOQUEADO" : "ALTO",
                     "10 MB",
                     "4096 MB",
                     "20261214120000",
                     "01.00.00",
                     "0.07"});
    case 7: {
        // The second field names the session asked for; text that is not a number looks up -1.
        const auto asked = m_replies.find(number(request.fields[1]).value_or(-1));
        return storedReply(request, asked == m_replies.end() ? std::string() : asked->second,
                           "Sessão não existe");
    }
    case 11:
        return join({request.session, ok, text, "", "", toBase64("20261214120000|INFO|SAT em operacao\n")});
    case 12:
        // While this flag is set, sales fail with detail 4, and the status reply of command 6
        // shows the device as blocked.
        m_blocked = true;
        break;
    case 13:
        m_blocked = false;
        break;
    case 14:
        return codeChange(request);
    case 15:
        return storedReply(request, m_lastFiscalReply, "Nenhuma sessão fiscal registrada");
    default:
        break;
    }
    return join({request.session, ok, text, "", ""});
}

std::string SatResponder::activation(const Request& request) {
    // Subcommands 2 and 3 answer with detail 6 and a base64 text built from the third field. Any
    // other value, an unparsable one included, is treated as a plain activation.
    const auto subCommand = number(request.fields[0]).value_or(0);
    if (subCommand == 2 || subCommand == 3) {
        return join({request.session, resultCode(0, 6), "CSR ICP-BRASIL criado com sucesso", "", "",
                     toBase64("CERTIFICATE REQUEST " + request.fields[2])});
    }
    return join({request.session, resultCode(0, 0), kSuccessTexts[0], "", ""});
}

std::string SatResponder::sale(const Request& request) {
    if (m_blocked) {
        return join({request.session, resultCode(2, 4), "0000", "SAT bloqueado pelo contribuinte", "", ""});
    }
    const SaleOutcome outcome = m_issuer.issueSale(request.fields[1], std::chrono::system_clock::now());
    if (!outcome.issued) {
        return join({request.session, resultCode(2, 10), "1999", outcome.refusal, "", ""});
    }
    const auto& issued = outcome.issued;
    // The sale is kept both as the only one a cancellation may name and as the reply command 15
    // returns.
    ++m_salesIssued;
    m_lastSale = issued;
    m_lastFiscalReply = join({request.session, resultCode(2, 0), "0000", kSuccessTexts[2], "", "",
                              toBase64(issued->xml), issued->timeStamp, "CFe" + issued->accessKey,
                              issued->total, issued->buyer, issued->qrSignature});
    return m_lastFiscalReply;
}

// The test sale goes through the whole issue but is kept nowhere.
std::string SatResponder::endToEndTest(const Request& request) {
    const SaleOutcome outcome = m_issuer.issueSale(request.fields[1], std::chrono::system_clock::now());
    if (!outcome.issued) {
        return join({request.session, resultCode(5, 10), outcome.refusal, "", ""});
    }
    const auto& issued = outcome.issued;
    return join({request.session, resultCode(5, 0), kSuccessTexts[5], "", "", toBase64(issued->xml),
                 issued->timeStamp, issued->accessKey.substr(31, 6), "CFe" + issued->accessKey});
}

std::string SatResponder::cancellation(const Request& request) {
    // The key must be the last sale's access key prefixed with "CFe". Before any sale, or after
    // that sale has been cancelled, every key is refused with detail 7.
    if (!m_lastSale || request.fields[1] != "CFe" + m_lastSale->accessKey) {
        return join({request.session, resultCode(3, 7), "0000",
                     "Chave de acesso do cupom a cancelar inválida.", "", ""});
    }
    const auto issued =
        m_issuer.issueCancellation(request.fields[2], *m_lastSale, std::chrono::system_clock::now());
    if (!issued) {
        return join({request.session, resultCode(3, 10), "1999", "Erro de validação do conteúdo.", "", ""});
    }
    ++m_cancellationsIssued;
    m_lastSale.reset();
    m_lastFiscalReply = join({request.session, resultCode(3, 0), "0000", kSuccessTexts[3], "", "",
                              toBase64(issued->xml), issued->timeStamp, "CFe" + issued->accessKey,
                              issued->total, issued->buyer, issued->qrSignature});
    return m_lastFiscalReply;
}

std::string SatResponder::codeChange(const Request& request) {
    // The new code in the third field must be non-empty and must equal its confirmation in the
    // fourth. The old code was already checked in answer().
    if (request.fields[2].empty() || request.fields[2] != request.fields[3]) {
        return join(
            {request.session, resultCode(14, 2), "Código de ativação novo e confirmação diferentes", "", ""});
    }
    m_activationCode = request.fields[2];
    return join({request.session, resultCode(14, 0), kSuccessTexts[14], "", ""});
}

// The device answers a query about another session with that session's own reply line.
std::string SatResponder::storedReply(const Request& request, const std::string& stored, const char* absent) {
    // An empty string means nothing was kept; the reply is then detail 3 with the caller's text.
    if (stored.empty()) {
        return join({request.session, resultCode(request.code, 3), absent, "", ""});
    }
    // Returned as stored, so it carries the session number of the request that produced it.
    return stored;
}

} // namespace satsim
