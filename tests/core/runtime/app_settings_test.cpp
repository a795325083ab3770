/*
 * Checks how each setting is resolved from four sources, and how the typed getters reject bad
 * text. The sources rank as command-line or explicit override first, then the environment, then an
 * INI file, then a built-in default. Every test points the settings-file variable at a fresh
 * temporary file and clears the overrides. The settings are reached through static calls, so their
 * state would otherwise carry from one test into the next.
 */
#include "core/runtime/app_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    // The named file does not exist yet, so every read falls through to the defaults until a test
    // writes the file.
    void SetUp() override {
        m_file = QString::fromStdString(m_temp.file("settings.ini").string());
        qputenv("QUORVEL_SETTINGS_FILE", m_file.toUtf8());
        qunsetenv("QUORVEL_BACKEND_URL");
        AppSettings::clearOverrides();
    }
    void TearDown() override {
        // Cleared again after the test so that overrides set here cannot reach tests in other
        // suites.
        AppSettings::clearOverrides();
        qunsetenv("QUORVEL_SETTINGS_FILE");
        qunsetenv("QUORVEL_BACKEND_URL");
    }
    testsupport::TempFolder m_temp;
    QString m_file;
};

TEST_F(AppSettingsTest, OptionBeatsEnvironmentBeatsFileBeatsDefault) {
    EXPECT_EQ(AppSettings::backendUrl(), QStringLiteral("https://api.quorvel.com.br"));

    // The file is written after a first read, so the getter must read it afresh rather than keep
    // the default it returned before.
    testsupport::writeFile(m_temp.file("settings.ini"), "[backend]\nurl=https://file.example\n");
    EXPECT_EQ(AppSettings::backendUrl(), QStringLiteral("https://file.example"));

    qputenv("QUORVEL_BACKEND_URL", "http://127.0.0.1:9000");
    EXPECT_EQ(AppSettings::backendUrl(), QStringLiteral("http://127.0.0.1:9000"));

    AppSettings::applyCommandLine({QStringLiteral("--backend-url=http://127.0.0.1:9001")});
    EXPECT_EQ(AppSettings::backendUrl(), QStringLiteral("http://127.0.0.1:9001"));
}

TEST_F(AppSettingsTest, CommandLineKeepsForeignArgumentsInOrder) {
    // Both the separated form (--cep-url value) and the joined form (--name=value) are consumed.
    // The program name and the -platform pair are handed back in their original order.
    const QStringList rest = AppSettings::applyCommandLine(
        {QStringLiteral("quorvel_pdv"), QStringLiteral("--cep-url"), QStringLiteral("http://127.0.0.1:1"),
         QStringLiteral("-platform"), QStringLiteral("offscreen"),
         QStringLiteral("--software-house-cnpj=12345678000195")});
    EXPECT_EQ(rest, (QStringList{QStringLiteral("quorvel_pdv"), QStringLiteral("-platform"),
                                 QStringLiteral("offscreen")}));
    EXPECT_EQ(AppSettings::cepServiceUrl(), QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(AppSettings::softwareHouseCnpj(), QStringLiteral("12345678000195"));
}

TEST_F(AppSettingsTest, RequestDeadlineFallsBackToThirtySecondsOnNonsense) {
    EXPECT_EQ(AppSettings::requestDeadline(), std::chrono::seconds(30));
    AppSettings::setOverride(AppSetting::RequestDeadlineMs, QStringLiteral("250"));
    EXPECT_EQ(AppSettings::requestDeadline(), std::chrono::milliseconds(250));
    // Negative, zero, non-numeric and empty texts all fall back to the 30-second default instead
    // of raising an error.
    for (const char* bad : {"-5", "0", "soon", ""}) {
        AppSettings::setOverride(AppSetting::RequestDeadlineMs, QString::fromUtf8(bad));
        EXPECT_EQ(AppSettings::requestDeadline(), std::chrono::seconds(30)) << bad;
    }
}

TEST_F(AppSettingsTest, AnswerCapIsSixteenMebibytesUnlessSetToAPositiveSize) {
    // The default works out as 16 * 1024 * 1024 = 16777216 bytes.
    EXPECT_EQ(AppSettings::answerCap(), 16 * 1024 * 1024);
    AppSettings::setOverride(AppSetting::AnswerCapBytes, QStringLiteral("4096"));
    EXPECT_EQ(AppSettings::answerCap(), 4096);
    for (const char* bad : {"-5", "0", "big", ""}) {
        AppSettings::setOverride(AppSetting::AnswerCapBytes, QString::fromUtf8(bad));
        EXPECT_EQ(AppSettings::answerCap(), 16 * 1024 * 1024) << bad;
    }
}

TEST_F(AppSettingsTest, EmailDomainsAreTheBlankSeparatedSuffixesOfTheSetting) {
    EXPECT_EQ(AppSettings::emailDomains(),
              (QStringList{QStringLiteral("@example.com"), QStringLiteral("@example.net"),
                           QStringLiteral("@example.org")}));
    // Leading, trailing and repeated blanks are dropped, so this line yields exactly two entries.
    testsupport::writeFile(m_temp.file("settings.ini"), "[email]\ndomains=  @loja.com.br   @cliente.net \n");
    EXPECT_EQ(AppSettings::emailDomains(),
              (QStringList{QStringLiteral("@loja.com.br"), QStringLiteral("@cliente.net")}));
    // Unlike the numeric settings above, an empty override does not fall back to the default list;
    // it gives no domains at all.
    AppSettings::setOverride(AppSetting::EmailDomains, QString());
    EXPECT_TRUE(AppSettings::emailDomains().isEmpty());
}

} // namespace
