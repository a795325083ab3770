/*
 * Reads "data_path" from an INI settings file: the one named by ORN_SETTINGS_FILE when it is set
 * and non-empty, otherwise the system-scope "Orn" file. A missing key gives an empty string.
 */
#include "platform/printer_data_path.h"

#include <QSettings>

#include <cstdlib>
#include <memory>

namespace platform {

std::string printerDataPath() {
    const char* arquivo = std::getenv("ORN_SETTINGS_FILE");
    const auto settings =
        arquivo && *arquivo
            ? std::make_unique<QSettings>(QString::fromLocal8Bit(arquivo), QSettings::IniFormat)
            : std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope,
                                          QStringLiteral("Orn"));
    return settings->value(QStringLiteral("data_path")).toString().toStdString();
}

} // namespace platform
