#pragma once

#include "satlib/comm/i_comm_channel.h"

namespace Movanelib::Transactions {

// One SAT command's exchange: the request, its reply and the borrowed channel. The runner
// fills `envio`, calls run once, reads `retorno` and destroys the transaction; it is never
// reused. Each command derives a class that judges the reply in `check`.
template <class Envio, class Retorno> class Transaction {
public:
    using Request = Envio;
    using Reply = Retorno;

    // The channel is not owned and must outlive the transaction; null makes run fail.
    explicit Transaction(Comm::ICommChannel* channel) : m_channel(channel) { retorno.envio = &envio; }
    virtual ~Transaction() = default;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Sends the request and reads the reply once, stopping at the first step that fails;
    // true when the reply was read and passes check. Exceptions of the channel pass through.
    bool run() {
        if (!m_channel || !m_channel->send(envio))
            return false;
        return m_channel->receive(retorno) && check();
    }

    // True when the parsed reply answers this request.
    virtual bool check() const = 0;

    Envio envio;
    Retorno retorno;

protected:
    // The device answered this session with a result code and a message; the code itself,
    // success or error, is the caller's business.
    bool strictCheck() const {
        return retorno.numeroSessao == envio.numeroSessao && retorno.EEEEE != 0 && !retorno.mensagem.empty();
    }

    // As strictCheck, but a reply of another session (the stored reply the query asked for)
    // only needs its message.
    bool sessionLenientCheck() const {
        if (retorno.numeroSessao != envio.numeroSessao)
            return !retorno.mensagem.empty();
        return strictCheck();
    }

private:
    Comm::ICommChannel* m_channel;
};

} // namespace Movanelib::Transactions
