#pragma once

#include "core/records/company.h"

#include <QMap>
#include <QString>

#include <memory>

namespace platform {
class LibraryLoader;
class LoadedLibrary;
} // namespace platform

// A SAT reply split into its named fields ("numeroSessao", "EEEEE", ... "assinaturaQRCODE");
// a cancellation reply may also hold "xml", the decoded cancellation document.
using SatReply = QMap<QString, QString>;

// Binds the application to the SAT device library of the company's SAT model, loaded by path
// from the "dlls" folder. Calls block the UI thread until the library returns; the library
// keeps its own session with the device.
class SatService final {
public:
    // Loads the library of `satModel` for `company` (read from the session store by the caller
    // at each issue). Throws FiscalError "O arquivo <path> não foi encontrado" when the library
    // cannot be loaded; a model name that is not a plain file name counts as not found, since it
    // names a file loaded into this process.
    SatService(const QString& satModel, Company company, platform::LibraryLoader& loader);
    ~SatService();
    SatService(const SatService&) = delete;
    SatService& operator=(const SatService&) = delete;

    // Sends a sale; throws FiscalError when the library lacks a function or answers null or
    // text that is not UTF-8. Any reply, whatever it says, comes back as a map.
    SatReply enviarDados(const QString& activationCode, const QString& saleXml);
    // Cancels the sale of `accessKey` ("CFe" and the key go to the library) with the company's
    // activation code and the cancellation document `cancelXml`. The reply holds "xml" when it
    // carries the cancellation CF-e.
    SatReply CancelarUltimaVenda(const QString& accessKey, const QString& cancelXml);

    int sessionNumber() const { return m_sessionNumber; }
    QString libraryPath() const { return m_libraryPath; }

    // Where the library of `satModel` is looked for, from the current folder.
    static QString libraryPathFor(const QString& satModel, const Company& company);
    // Splits a reply line on '|' into the twelve named fields (fewer when the line has fewer).
    static SatReply replyFields(const QString& line);
    // A fresh session number, 10000 to 99999, from one generator seeded by the system.
    static int drawSessionNumber();

private:
    using ReleaseFunction = void (*)(char*);
    template <typename Function> Function function(const char* name) const;
    QString takeResult(char* result, ReleaseFunction release) const;

    int m_sessionNumber;
    Company m_company;
    QString m_libraryPath;
    std::unique_ptr<platform::LoadedLibrary> m_library;
};
