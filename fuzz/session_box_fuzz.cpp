// The session store's reading of its box file: framing, authentication, the damaged tail and
// the typed values with every record adapter of the application.
//
// Input: a first byte choosing the form of the file. Even: the rest is the whole file as it
// stands (a file that is not a box, or sealed with another key). Odd: the rest is a list of
// frames, each a 2-byte little-endian length and that many bytes of plaintext, sealed with the
// box's key into a well-formed file; bytes that do not make a whole frame are appended as
// they are, a damaged tail.
#include "core/session/record_adapters.h"
#include "core/store/box.h"
#include "core/store/box_file.h"
#include "core/store/frame_cipher.h"
#include "core/store/local_store.h"
#include "qt_application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

const QString kBoxName = QStringLiteral("fuzz");

struct Reading {
    Reading() {
        registerRecordAdapters(local);
        // Every undecodable file would be reported on the console.
        QLoggingCategory::setFilterRules(QStringLiteral("quorvel.storage=false"));
    }
    QString boxPath() const { return QDir(folder.path()).filePath(kBoxName + QStringLiteral(".box")); }

    // In memory where the system has it: the file is written and read once per input.
    QTemporaryDir folder{QFileInfo::exists(QStringLiteral("/dev/shm"))
                             ? QStringLiteral("/dev/shm/box-fuzz-XXXXXX")
                             : QDir::tempPath() + QStringLiteral("/box-fuzz-XXXXXX")};
    QByteArray key = QByteArray(store::FrameCipher::kKeySize, '\x5a');
    store::LocalStore local;
};

void writeRaw(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(content);
}

void writeSealed(const Reading& reading, const std::uint8_t* data, std::size_t size) {
    std::vector<QByteArray> frames;
    std::size_t at = 0;
    while (size - at >= 2) {
        const std::size_t length = data[at] | (data[at + 1] << 8);
        if (size - at - 2 < length)
            break;
        frames.emplace_back(reinterpret_cast<const char*>(data) + at + 2, static_cast<int>(length));
        at += 2 + length;
    }
    auto cipher = std::make_shared<const store::FrameCipher>(reading.key);
    auto box = store::BoxFile::open(reading.boxPath(), cipher, platform::FileSystem::local());
    box.file->rewrite(frames);
    writeRaw(reading.boxPath(),
             QByteArray(reinterpret_cast<const char*>(data) + at, static_cast<int>(size - at)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureQtApplication();
    static Reading reading;
    if (size < 1)
        return 0;
    if (data[0] % 2 == 0)
        writeRaw(reading.boxPath(),
                 QByteArray(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1)));
    else
        writeSealed(reading, data + 1, size - 1);

    store::Box::open(reading.folder.path(), kBoxName, reading.key, reading.local.adapters());

    // A file that could not be read was set aside: start the next input from an empty folder.
    QDir folder(reading.folder.path());
    for (const QString& file : folder.entryList(QDir::Files))
        folder.remove(file);
    return 0;
}
