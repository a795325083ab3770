/*
 * Checks the library's log: how one line is formatted for each level, how the data folder is read
 * from a settings file named by ORN_SETTINGS_FILE, and when GravaLog appends. Each fixture test
 * writes that settings file through configure before it logs, and TearDown clears the variable.
 * Lines reach log_orn.txt in the data folder only while that file already exists. Within an
 * EscopoLog, the folder is resolved once, but the file is checked again for each line.
 */
#include "printer/core/diretorio_dados.h"
#include "printer/core/grava_log.h"
#include "printer/core/linha_log.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>

namespace {

// Points the library's settings at a private file holding `dataPath`.
class GravaLogTest : public ::testing::Test {
protected:
    // Rewrites the settings file each time and sets the variable with overwrite on, so a second
    // call in one test replaces the data path for the next resolution.
    void configure(const std::string& dataPath) {
        testsupport::writeFile(settings.file("Orn.conf"), "[General]\ndata_path=" + dataPath + "\n");
        ::setenv("ORN_SETTINGS_FILE", settings.file("Orn.conf").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("ORN_SETTINGS_FILE"); }

    testsupport::TempFolder settings;
    testsupport::TempFolder data;
};

} // namespace

// The timestamp keeps three millisecond digits, so 31 ms prints as 031. Levels 1, 2 and 3 have
// their own tags, while 0 and 4 both fall to LOGINDEFINIDO. An empty message still gets its
// brackets.
TEST(LinhaLogTest, LineHasTheExactFormatOfEachLevel) {
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9, 31));
    EXPECT_EQ(
        orn::linhaLog(3, QStringLiteral("Biblioteca carregada 01.01.00"), when),
        QByteArray("[05.03.2024-14:07:09.031].....[INFO]................[Biblioteca carregada 01.01.00]\n"));
    EXPECT_EQ(orn::linhaLog(1, QStringLiteral("1B40"), when),
              QByteArray("[05.03.2024-14:07:09.031].....[COMANDOSENVIADOS].....[1B40]\n"));
    EXPECT_EQ(orn::linhaLog(2, QString(), when),
              QByteArray("[05.03.2024-14:07:09.031].....[FUNCAO]...............[]\n"));
    for (int level : {0, 4})
        EXPECT_EQ(orn::linhaLog(level, QStringLiteral("x"), when),
                  QByteArray("[05.03.2024-14:07:09.031].....[LOGINDEFINIDO]........[x]\n"));
}

// The resolved folder always ends with one '/'. A folder that does not exist, and an empty
// data_path, both give the current directory instead.
TEST_F(GravaLogTest, DataPathWithoutSeparatorGetsOneAndAMissingFolderFallsBack) {
    configure(data.path().string());
    EXPECT_EQ(orn::DiretorioDados(), QString::fromStdString(data.path().string()) + QLatin1Char('/'));
    configure((data.path() / "missing").string());
    EXPECT_EQ(orn::DiretorioDados(), QDir::currentPath() + QLatin1Char('/'));
    configure("");
    EXPECT_EQ(orn::DiretorioDados(), QDir::currentPath() + QLatin1Char('/'));
}

TEST_F(GravaLogTest, LinesAreAppendedOnlyWhileTheFileExists) {
    configure(data.path().string());
    const auto file = data.file("log_orn.txt");
    // The file is not there yet, so this line is dropped and GravaLog does not create the file.
    orn::GravaLog(2, "dropped");
    EXPECT_FALSE(std::filesystem::exists(file));
    testsupport::writeFile(file, "");
    // 0xFF is not valid UTF-8 and comes out as U+FFFD (EF BF BD). A null message is logged as
    // empty brackets, and a newline is written as it is.
    orn::GravaLog(2, "bad \xFF byte");
    orn::GravaLog(2, static_cast<const char*>(nullptr));
    orn::GravaLog(3, "two\nlines");
    const std::string log = testsupport::readFile(file);
    EXPECT_NE(log.find("[bad \xEF\xBF\xBD byte]\n"), std::string::npos);
    EXPECT_NE(log.find("FUNCAO]...............[]\n"), std::string::npos);
    EXPECT_NE(log.find("INFO]................[two\nlines]\n"), std::string::npos);
    // Once the file is removed, logging stops again rather than recreating it.
    std::filesystem::remove(file);
    orn::GravaLog(2, "after");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(GravaLogTest, ACallResolvesTheFolderOnceWhileTheFileIsCheckedForEveryLine) {
    testsupport::TempFolder other;
    configure(data.path().string());
    const auto file = data.file("log_orn.txt");
    // A path of another length: the settings file is rewritten within one timestamp tick.
    std::filesystem::create_directory(other.path() / "sub");
    const auto otherFile = other.path() / "sub" / "log_orn.txt";
    testsupport::writeFile(otherFile, "");
    bool built = false;
    {
        // For the life of this scope, the folder stays the one resolved at its start, even after
        // the settings change.
        const orn::EscopoLog call;
        // The message is passed as a callable, so it is built only when a line is really written.
        orn::GravaLog(2, [&built] {
            built = true;
            return QString();
        });
        EXPECT_FALSE(built); // no file: the message is never built
        testsupport::writeFile(file, "");
        configure((other.path() / "sub").string()); // takes effect at the next call
        orn::GravaLog(2, "same call");
    }
    // The line written after the settings change still went to the first folder. The next call,
    // outside the scope, resolves the new path and writes only there.
    EXPECT_NE(testsupport::readFile(file).find("FUNCAO]...............[same call]\n"), std::string::npos);
    orn::GravaLog(2, "next call");
    EXPECT_NE(testsupport::readFile(otherFile).find("[next call]"), std::string::npos);
    EXPECT_EQ(testsupport::readFile(file).find("[next call]"), std::string::npos);
}
