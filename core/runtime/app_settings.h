#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// Settings of the application that are not session data: where the backend and the postal-code
// service live, the update feed, the software house's CNPJ, the deadline of an HTTP request, the
// largest answer the client reads and the mail domains offered when a fiscal document is e-mailed.
//
// Each value is looked up, first match wins, in:
//   1. an override set by a command-line option (or by a test through setOverride);
//   2. an environment variable;
//   3. the settings file (INI): QUORVEL_SETTINGS_FILE when set, else "quorvel_pdv.ini" in the
//      user's configuration folder for the organisation "Quorvel";
//   4. the built-in default.
// All members are meant for the UI thread.
enum class AppSetting {
    BackendUrl,        // scheme and host of the backend, no path ("http://127.0.0.1:8765" for the demo)
    CepServiceUrl,     // scheme and host of the public postal-code service
    UpdateServerUrl,   // scheme and host of the update server that publishes the appcast feed
    SoftwareHouseCnpj, // 14 digits placed in the CF-e of the production environment; empty by default
    RequestDeadlineMs, // time an HTTP request may take from its start to its last byte, in milliseconds
    AnswerCapBytes,    // the largest answer body an HTTP request reads, in bytes
    EmailDomains,      // the domain suffixes the e-mail dialog offers, separated by blanks
};

class AppSettings final {
public:
    static QString value(AppSetting setting);

    static QString backendUrl() { return value(AppSetting::BackendUrl); }
    static QString cepServiceUrl() { return value(AppSetting::CepServiceUrl); }
    static QString updateServerUrl() { return value(AppSetting::UpdateServerUrl); }
    static QString softwareHouseCnpj() { return value(AppSetting::SoftwareHouseCnpj); }
    // The request deadline; a value that is not a positive integer gives the default (30 s).
    static std::chrono::milliseconds requestDeadline();
    // The answer cap; a value that is not a positive integer gives the default (16 MiB), far above
    // the largest real answer (a page of the sales list).
    static qint64 answerCap();
    // The e-mail dialog's suffixes ("@example.com", …): the setting split at its blanks. Blanks,
    // not commas, because a settings file reads a comma-separated value as a list.
    static QStringList emailDomains();

    // Takes the options it knows out of `arguments` ("--backend-url=URL" or "--backend-url URL",
    // likewise --cep-url, --update-server-url, --software-house-cnpj, --request-deadline-ms,
    // --answer-cap-bytes, --email-domains), applies them as overrides and returns the remaining
    // arguments in their order.
    static QStringList applyCommandLine(const QStringList& arguments);

    static void setOverride(AppSetting setting, const QString& value);
    static void clearOverrides();

    // The settings file in use (see above).
    static QString settingsFile();

    AppSettings() = delete;
};
