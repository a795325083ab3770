#pragma once

#include "platform/file_system.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>

// Fiscal XML files of the application ("sale_<id>_cfe.xml", "cancel_sale_<id>_cfe.xml"), kept
// in the user's application-data folder.
class IoService final {
public:
    // The UTF-8 text of `fileName` in the application-data folder; nullopt when it cannot be read.
    // Read as readAtMost() reads, within a bound no fiscal document of the application reaches.
    static std::optional<QString> read(const QString& fileName);
    // The UTF-8 text of `fileName` in the application-data folder when it is a regular file of at
    // most `maxBytes` bytes; nullopt otherwise. Whatever lies at that name, the read ends at once
    // and takes no more than `maxBytes` bytes: a link, a folder, a FIFO or a device is not read,
    // nor a larger file. Why a file that is there was not read is written to the console.
    static std::optional<QString> readAtMost(const QString& fileName, std::size_t maxBytes);
    // Makes every fiscal file of the application-data folder the user's alone (0600), whatever mode
    // an earlier version wrote it with: the documents ("sale_<id>_cfe.xml",
    // "cancel_sale_<id>_cfe.xml"), the SAT sessions and the record of the sale kept beside them,
    // and those set aside. No other file there is touched. What cannot be changed is written to the log.
    static void restrictFiscalFiles();

    // Writes `content` as UTF-8 into `fileName` in the application-data folder, and returns once the
    // file and its name are on the disk, so that a power cut cannot take them back; why not,
    // otherwise (also written to the console). The file is made anew beside the name and renamed
    // over it, the user's alone (0600): whatever lay at the name (a link, a FIFO, an older file) is
    // replaced, never written through, and until the rename it stays as it was. Once this returns
    // nothing, a regular file under `fileName` holds the whole of `content`. A `fileName` that is
    // not a plain file name (with a folder part) is refused.
    static platform::FileOutcome keep(const QString& fileName, const QString& content);
    // Removes `fileName` (one that is not there is no failure) and returns once the removal is on
    // the disk; a failure is only written to the console.
    static void remove(const QString& fileName);
    // Whether `fileName` is in the application-data folder.
    static bool exists(const QString& fileName);
    // When `fileName` in the application-data folder was last written; nullopt when it is not there.
    static std::optional<QDateTime> writtenAt(const QString& fileName);
    // Moves `fileName` aside in its folder, under a name no reader takes for a sale's file
    // ("set_aside_<UTC time>_<file name>"), never over another file and never deleting it: what
    // was kept for a sale that is not the one at hand stays for whoever must look at it. Nothing
    // when the file is not there; why not, otherwise (also written to the console).
    static platform::FileOutcome setAside(const QString& fileName);

    IoService() = delete;
};
