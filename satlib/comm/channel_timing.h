#pragma once

#include <chrono>
#include <cstddef>

namespace Movanelib::Comm {

// Every wait of the serial channel, and the one size it bounds, in one record so tests can
// scale them down. The defaults
// are those of the device link: a silent device costs at most `replyDeadline` per read, one
// that stops taking bytes at most the send bound per request.
struct ChannelTiming {
    // Sleep between two polls of a read that found nothing, or found part of a line.
    std::chrono::milliseconds pollInterval{100};
    // Empty polls after which a read gives up (the first counts as one).
    int idlePassLimit = 50;
    // How long one blocking read waits for the first byte of an answer.
    std::chrono::milliseconds firstByteWait{1'048'577};
    // Silence after which a read returns what has come so far.
    std::chrono::milliseconds byteGap{1};
    // Time a whole request may take to go out, on top of twice its own transmission time at
    // the port's rate (ten bits a byte); past it the device counts as lost.
    std::chrono::milliseconds sendAllowance{10'000};
    // Bound on a whole read of one answer, however it waits.
    std::chrono::milliseconds replyDeadline{180'000};
    // Once an unfinished line holds more than this many bytes, the next read that brings data
    // ends the read: a device that never ends its line is given up.
    std::size_t heldTextLimit = 0x1FFFFF;
};

} // namespace Movanelib::Comm
