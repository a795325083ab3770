#pragma once

#include "satlib/comm/i_comm_receive_message.h"
#include "satlib/messages/reply_text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Base of the sixteen replies: the fields every reply carries and the parse steps they share.
// Each reply class derives from ReplyTo, which holds `envio`, a pointer to its own command's
// request (set by the transaction before anything is sent, never owned), and implements
// `parse` with one of the three field layouts below.
class ReceiveMessageBase : public Comm::ICommReceiveMessage {
public:
    bool blockingRead() const override { return true; }

    std::int32_t numeroSessao = 0;
    std::int32_t EEEEE = 0;
    std::string mensagem;
    std::int32_t cod = 0;
    std::string mensagemSEFAZ;
    std::string replyLine; // normalised, as the export returns it

protected:
    // Cut fields of the reply line (after the echo is skipped), having stored `replyLine`.
    using Fields = std::vector<std::string>;

    // Runs `store` on the fields of the reply found in `text`. Nothing escapes: a conversion
    // that fails ends the parse where it stands, keeping what was stored before.
    void parseReply(const std::string& text, const RequestEcho& request,
                    const std::function<void(const Fields&)>& store);

    // numeroSessao, EEEEE, mensagem, then cod and mensagemSEFAZ when present. False when the
    // line has too few fields or F[0], F[1] are not numeric (nothing stored then).
    bool storeStandardFields(const Fields& f);

    // The session of the request, or the stored reply line of another session in mensagem.
    void storeSessionQueryFields(const Fields& f, std::int32_t requestSession);

    // The sale and cancellation layout: numeroSessao, EEEEE, CCCC, mensagem, cod; false when
    // the line has too few fields or a number is missing.
    bool storeSaleFields(const Fields& f, std::int32_t& CCCC);

    // The whole sale layout, up to the twelfth field, for the two replies that carry a CF-e.
    template <class SaleReply> static void storeSaleLayout(SaleReply& reply, const Fields& f) {
        if (!reply.storeSaleFields(f, reply.CCCC))
            return;
        storeIfPresent(f, 5, reply.mensagemSEFAZ);
        storeIfPresent(f, 6, reply.arquivoCFeBase64);
        storeIfPresent(f, 7, reply.timeStamp);
        storeIfPresent(f, 8, reply.chaveConsulta);
        storeIfPresent(f, 9, reply.valorTotalCFe);
        storeIfPresent(f, 10, reply.CPFCNPJValue);
        storeIfPresent(f, 11, reply.assinaturaQRCODE);
    }

    // Assigns f[index] to the member when the line has that field.
    static void storeIfPresent(const Fields& f, std::size_t index, std::string& member);
};

// The request's wire form as the echo test needs it.
template <class Envio> RequestEcho echoOf(const Envio& envio) {
    return RequestEcho{Envio::kCode, envio.numeroSessao, envio.fields(), envio.serialize()};
}

// A reply to requests of class Envio: holds `envio` and recognises its echo and its answer.
template <class Envio> class ReplyTo : public ReceiveMessageBase {
public:
    bool isEcho(std::string_view line) const override { return envio && isEchoOf(line, echoOf(*envio)); }
    bool answers(std::string_view line) const override {
        return envio && replySession(line) == envio->numeroSessao;
    }

    const Envio* envio = nullptr;
};

} // namespace Movanelib::Transactions::Messages
