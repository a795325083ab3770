#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// What came of reading a file that only a regular file of a bounded size may be.
struct RegularFileRead {
    enum class Status {
        Read,       // `content` holds the whole file
        Missing,    // nothing has that name
        NotRegular, // a link, a folder, a FIFO, a device, a socket: none is read
        TooLarge,   // more bytes than the caller takes
        Failed,     // any other refusal; `error` tells which
    };
    Status status = Status::Failed;
    std::string content;
    std::string error; // the path, the step and the system's reason; never the content
};

// Reads the whole of `file` when it is a regular file of at most `maxBytes` bytes, on the
// calling thread, in a time and a memory bounded by `maxBytes` whatever lies at that name: a
// link there is not followed (the folders on the path are), a FIFO or a device is neither
// waited on nor read, and no more than `maxBytes` + 1 bytes are read, so a file that grows
// while it is read is refused as too large rather than taken in part. Free of Qt; thread-safe.
RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace platform
