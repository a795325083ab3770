#pragma once

#include "core/store/frame_cipher.h"
#include "platform/file_system.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace store {

// The file of one box: a header, then frames appended one after the other, each a 4-byte
// little-endian length and a frame sealed by FrameCipher. The header's own sealed frame
// proves the key: a file sealed with another key is told apart from a damaged tail.
// Every write goes through the given file system. Not thread-safe: one thread at a time.
class BoxFile final {
public:
    struct Loaded {
        std::unique_ptr<BoxFile> file;
        std::vector<QByteArray> frames; // plaintexts, in the order they were appended
        qint64 droppedBytes = 0;        // the damaged tail cut from the file
    };

    // Opens the box file at `path`, creating it when missing, and reads every frame. An
    // incomplete frame, or one that fails authentication, ends the reading and the file is
    // cut there. Throws StoreError: Corrupt when the file is not a box or was sealed with
    // another key, Io when the file system refuses, this step of readyForAppend() included.
    static Loaded open(const QString& path, std::shared_ptr<const FrameCipher> cipher,
                       std::shared_ptr<platform::FileSystem> files);

    // Moves the file at `path` aside under a time-stamped name and returns that name; throws
    // StoreError (Io) when it cannot be moved.
    static QString setAside(const QString& path);

    // Replaces the whole file, at once, by one holding only `frames`; readable by the user
    // alone. Throws StoreError (Io) when the new file could not be put in place: the old one
    // stays as it was and is the one appended to. Either way the file is closed first (an open
    // file would keep writing to the old one once the name leads to the new), and
    // readyForAppend() opens whichever holds the name.
    void rewrite(const std::vector<QByteArray>& frames);
    // Finishes what must be done before an append can be acknowledged, where an earlier
    // failure left it undone: syncs the name a replacement gave the file (without it a power
    // cut could bring the old file back, and every later write with it), opens the file that
    // holds the name and cuts off the bytes of a refused write. Nothing when appends can go
    // ahead, else why not.
    platform::FileOutcome readyForAppend();
    // Seals every plaintext and appends them all in one write: afterwards the file holds all
    // of them or, when StoreError (Io) is thrown, none. Each append first retries what
    // readyForAppend() could not do and is refused while that still fails. Bytes of a refused
    // write are cut off before anything else is appended, so they can never hide a later frame
    // from loading.
    void append(const std::vector<QByteArray>& plaintexts);

    qint64 size() const { return m_size; }

private:
    BoxFile(QString path, std::shared_ptr<const FrameCipher> cipher,
            std::shared_ptr<platform::FileSystem> files);
    void create();
    // Cuts off what lies after the last complete frame, if anything may; the refusal otherwise.
    platform::FileOutcome cutRefusedTail();
    QByteArray framed(const QByteArray& plaintext) const;

    QString m_path;
    std::shared_ptr<const FrameCipher> m_cipher;
    std::shared_ptr<platform::FileSystem> m_files;
    std::unique_ptr<platform::AppendFile> m_file; // null until the file holding the name is opened
    qint64 m_size = 0;                            // the end of the last complete frame
    bool m_refusedTail = false;  // bytes of a damaged tail or a refused write may lie after it
    bool m_nameUnsynced = false; // the name may still lead to an older file after a power cut
};

} // namespace store
