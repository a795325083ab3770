#pragma once

#include "satlib/comm/i_comm_send_message.h"
#include "satlib/messages/request_line.h"

#include <cstdint>

namespace Movanelib::Transactions::Messages {

// Base of the sixteen requests. Each request class adds its fields (public, set by the command
// runner), its command code `kCode`, `fields()` (its fields after the session number, in line
// order, viewing the request's own texts) and a `serialize` built from both.
class SendMessageBase : public Comm::ICommSendMessage {
public:
    std::int32_t numeroSessao = 0;
};

} // namespace Movanelib::Transactions::Messages
