#pragma once

#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_lookup.h"
#include "core/fiscal/sat_reply.h"
#include "core/records/company.h"

#include <QString>

#include <memory>
#include <optional>

namespace platform {
class LibraryLoader;
class LoadedLibrary;
} // namespace platform

// Binds the application to the SAT device library of the company's SAT model, loaded by path
// from the "dlls" folder of the application's installation. Calls block the UI thread until the
// library returns; the library keeps its own session with the device.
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

    // Draws the session number of the next sale or cancellation (sessionNumber()), unlike
    // every session used lately, so that the caller can write it down before anything is sent.
    int newSession();
    // Sends a sale under sessionNumber(); throws FiscalError when the library lacks a function.
    // Any reply, whatever it says, comes back as a map, holding "xml", the decoded CF-e, when it
    // carries one that reads as UTF-8 text; a reply that is null or not UTF-8 comes back empty,
    // as one that was lost: the outcome is unknown (see consultarNumeroSessao). A library that
    // could not look up a lost reply (no ConsultarNumeroSessao) is refused before anything is
    // sent.
    SatReply enviarDados(const QString& activationCode, const QString& saleXml);
    // Cancels the sale of `accessKey` under sessionNumber() ("CFe" and the key go to the
    // library) with the company's activation code and the cancellation document `cancelXml`.
    // The reply holds "xml" when it carries a cancellation document that reads as UTF-8 text.
    // Refused, and unreadable replies come back, as with enviarDados.
    SatReply CancelarUltimaVenda(const QString& accessKey, const QString& cancelXml);
    // Whether the library sees the device plugged in; it sends nothing to find out. Throws
    // FiscalError when the library cannot tell.
    bool dispositivoConectado();
    // Asks the device, under a session of its own, what became of the earlier session
    // `session` of this company; the kept reply of a cancellation holds "xml" as above. The
    // look-up's own session differs from `session` and from every session used lately, whose
    // kept replies the device could give for its answer. Throws FiscalError when the library
    // lacks a function; an answer that cannot be read counts as none.
    SatLookup consultarNumeroSessao(int session);

    // The session of the sale or cancellation to send, or last sent; a look-up leaves it as it was.
    int sessionNumber() const { return m_sessionNumber; }
    QString libraryPath() const { return m_libraryPath; }

    // Where the library of `satModel` is looked for: under the folder of the running program,
    // never the working folder; empty without an application object to tell that folder.
    static QString libraryPathFor(const QString& satModel, const Company& company);
    // Whether nothing came back: the library's answer whenever no reply arrived whole.
    static bool isEmpty(const SatReply& reply);
    // Whether a reply refuses the call: it carries a code other than `doneCode` (the code of a
    // sale or cancellation done), and no document (none longer than `shortestDocument`).
    static bool isRefusal(const SatReply& reply, const QString& doneCode, int shortestDocument);
    // Splits a reply line on '|' into the twelve named fields (fewer when the line has fewer); the
    // codes and messages, which a screen may show, are cut to what it shows (boundedText).
    static SatReply replyFields(const QString& line);
    // The CF-e a reply carries, when it carries one that can be read: decoded into "xml" from a
    // base64 longer than kShortestCfe characters.
    static std::optional<NfcService::CfeInfo> cfeOf(const SatReply& reply);
    // The cancellation document a reply carries in "xml", when it carries one that can be read.
    static std::optional<QString> cancellationOf(const SatReply& reply);
    // The document a reply carries, a CF-e (cfeOf) or a cancellation (cancellationOf), as text.
    static std::optional<QString> documentOf(const SatReply& reply);
    // A CF-e's base64 is longer: a shorter text in its place is an error text, not a CF-e.
    static constexpr int kShortestCfe = 100;

private:
    using ReleaseFunction = void (*)(char*);
    template <typename Function> Function function(const char* name) const;
    // The library's text, handed back to it; empty when it is null or not UTF-8.
    QString takeResult(char* result, ReleaseFunction release) const;
    void requireLookUp() const;

    int m_sessionNumber;
    Company m_company;
    QString m_libraryPath;
    std::unique_ptr<platform::LoadedLibrary> m_library;
};
