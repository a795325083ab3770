#pragma once

#include "core/runtime/app_settings.h"

#include <QString>

namespace testsupport {

// Lowers the HTTP answer cap for a test's life, so that going past it moves kilobytes rather
// than the 16 MiB of the default: how fast a machine moves memory must decide no test.
class SmallAnswerCap final {
public:
    static constexpr qint64 kBytes = 64 * 1024;

    explicit SmallAnswerCap(qint64 bytes = kBytes)
        : m_previous(AppSettings::value(AppSetting::AnswerCapBytes)) {
        AppSettings::setOverride(AppSetting::AnswerCapBytes, QString::number(bytes));
    }
    ~SmallAnswerCap() { AppSettings::setOverride(AppSetting::AnswerCapBytes, m_previous); }
    SmallAnswerCap(const SmallAnswerCap&) = delete;
    SmallAnswerCap& operator=(const SmallAnswerCap&) = delete;

private:
    QString m_previous;
};

} // namespace testsupport
