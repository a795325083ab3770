/*
 * Resolves each setting from an override, then its environment variable, then the INI file, then a
 * built-in default. One table ties each setting to its file key, variable, option and fallback.
 * Overrides sit in a process-wide hash keyed by the enum's integer value. applyCommandLine or
 * setOverride fills the hash and clearOverrides empties it. The typed getters parse value() and
 * fall back on fixed defaults.
 */
#include "core/runtime/app_settings.h"

#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <array>

namespace {

struct SettingKey {
    AppSetting setting;
    const char* fileKey;
    const char* environment;
    const char* option;
    const char* fallback;
};

// Every setting is declared here once: its key in the file, its environment variable, its
// command-line option and its default.
constexpr std::array<SettingKey, 7> kKeys{{
    {AppSetting::BackendUrl, "backend/url", "QUORVEL_BACKEND_URL", "--backend-url",
     "https://api.quorvel.com.br"},
    {AppSetting::CepServiceUrl, "cep/url", "QUORVEL_CEP_URL", "--cep-url", "https://viacep.com.br"},
    {AppSetting::UpdateServerUrl, "updates/serverUrl", "QUORVEL_UPDATE_SERVER_URL", "--update-server-url",
     "https://updates.quorvel.com.br"},
    {AppSetting::SoftwareHouseCnpj, "fiscal/softwareHouseCnpj", "QUORVEL_SOFTWARE_HOUSE_CNPJ",
     "--software-house-cnpj", ""},
    {AppSetting::RequestDeadlineMs, "network/requestDeadlineMs", "QUORVEL_REQUEST_DEADLINE_MS",
     "--request-deadline-ms", "30000"},
    {AppSetting::AnswerCapBytes, "network/answerCapBytes", "QUORVEL_ANSWER_CAP_BYTES", "--answer-cap-bytes",
     "16777216"},
    // Reserved example domains: the shop sets the providers its customers use.
    {AppSetting::EmailDomains, "email/domains", "QUORVEL_EMAIL_DOMAINS", "--email-domains",
     "@example.com @example.net @example.org"},
}};

// Used when the configured text does not parse or is not positive; these match the table's
// fallbacks, 30000 and 16777216 (16 × 1024 × 1024).
constexpr std::chrono::milliseconds kDefaultDeadline{30000};
constexpr qint64 kDefaultAnswerCap = 16 * 1024 * 1024;

// Linear search over the table; every enum value needs a row, or the lookup reaches Q_UNREACHABLE.
const SettingKey& keyOf(AppSetting setting) {
    for (const SettingKey& key : kKeys)
        if (key.setting == setting)
            return key;
    Q_UNREACHABLE();
}

QHash<int, QString>& overrides() {
    // A function-local static, built on first use and shared by every caller in the process.
    static QHash<int, QString> values;
    return values;
}

} // namespace

QString AppSettings::settingsFile() {
    const QString chosen = qEnvironmentVariable("QUORVEL_SETTINGS_FILE");
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorvel/quorvel_pdv.ini");
}

QString AppSettings::value(AppSetting setting) {
    const auto overridden = overrides().constFind(static_cast<int>(setting));
    if (overridden != overrides().constEnd())
        return *overridden;
    const SettingKey& key = keyOf(setting);
    // The test is for presence, not content, so a variable set to an empty string still wins and
    // gives an empty value.
    if (qEnvironmentVariableIsSet(key.environment))
        return qEnvironmentVariable(key.environment);
    // The file is reopened on each lookup; a key missing from it yields the table's fallback.
    const QSettings file(settingsFile(), QSettings::IniFormat);
    return file.value(QLatin1String(key.fileKey), QString::fromUtf8(key.fallback)).toString();
}

std::chrono::milliseconds AppSettings::requestDeadline() {
    bool ok = false;
    const qlonglong ms = value(AppSetting::RequestDeadlineMs).toLongLong(&ok);
    // For example "0", "-5" or "abc" each give 30 s, while "1500" gives 1500 ms.
    return ok && ms > 0 ? std::chrono::milliseconds(ms) : kDefaultDeadline;
}

qint64 AppSettings::answerCap() {
    bool ok = false;
    const qint64 bytes = value(AppSetting::AnswerCapBytes).toLongLong(&ok);
    return ok && bytes > 0 ? bytes : kDefaultAnswerCap;
}

QStringList AppSettings::emailDomains() {
    // Splits at any run of whitespace and drops empty pieces, so " @a.com  @b.com " gives two
    // entries.
    return value(AppSetting::EmailDomains)
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QStringList AppSettings::applyCommandLine(const QStringList& arguments) {
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        bool taken = false;
        for (const SettingKey& key : kKeys) {
            const QString option = QLatin1String(key.option);
            // The "=" form is tested first: "--cep-url=x" sets the value to "x", and "--cep-url="
            // sets it to an empty text.
            if (argument.startsWith(option + QLatin1Char('='))) {
                setOverride(key.setting, argument.mid(option.size() + 1));
                taken = true;
            } else if (argument == option && i + 1 < arguments.size()) {
                // The separate form takes the next argument as the value and skips over it. An
                // option given as the last argument has no value and stays in the returned list. A
                // repeated option overwrites the earlier one, so the last occurrence wins.
                setOverride(key.setting, arguments.at(++i));
                taken = true;
            }
            if (taken)
                break;
        }
        if (!taken)
            rest << argument;
    }
    return rest;
}

void AppSettings::setOverride(AppSetting setting, const QString& value) {
    overrides().insert(static_cast<int>(setting), value);
}

void AppSettings::clearOverrides() {
    overrides().clear();
}
