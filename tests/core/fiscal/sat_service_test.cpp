#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/sat_service.h"
#include "core/text/bounded_text.h"
#include "platform/library_loader.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

// The session numbers the service draws are kept in the application-data folder: a private one.
class PrivateApplicationData : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString(m_folder.path().string()));
    }
    void TearDown() override { qunsetenv("QUORVEL_APPDATA_DIR"); }

private:
    testsupport::TempFolder m_folder;
};
const ::testing::Environment* const kApplicationData =
    ::testing::AddGlobalTestEnvironment(new PrivateApplicationData);

// A fake library of the installation: in dlls/ of the test's own folder.
std::string installed(const char* file) {
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/dlls/") + QLatin1String(file))
        .toStdString();
}

// Reaches the fake library's controls through the same handle the service uses.
struct FakeSatControls {
    FakeSatControls() {
        void* handle = dlopen(installed("SAT_FAKE.so").c_str(), RTLD_NOW);
        script = reinterpret_cast<void (*)(const char*)>(dlsym(handle, "FakeSat_Script"));
        lastCall = reinterpret_cast<const char* (*)()>(dlsym(handle, "FakeSat_LastCall"));
        outstanding = reinterpret_cast<int (*)()>(dlsym(handle, "FakeSat_Outstanding"));
        scriptLookUp = reinterpret_cast<void (*)(const char*)>(dlsym(handle, "FakeSat_ScriptLookUp"));
    }
    void (*script)(const char*);
    void (*scriptLookUp)(const char*);
    const char* (*lastCall)();
    int (*outstanding)();
};

Company companyWith(qint64 envId) {
    Company company;
    company.env_id = envId;
    company.sat_activation_code = QStringLiteral("12345678");
    return company;
}

TEST(SatServiceTest, ProductionAndTestEnvironmentsUseTheirOwnFoldersOfTheInstallation) {
    const QDir installation(QCoreApplication::applicationDirPath());
    const QString production = SatService::libraryPathFor(QStringLiteral("MOVANE"), companyWith(1));
    const QString test = SatService::libraryPathFor(QStringLiteral("MOVANE"), companyWith(2));
    EXPECT_EQ(production, installation.absoluteFilePath(QStringLiteral("data/assets/dlls/SAT_MOVANE.so")));
    EXPECT_EQ(test, installation.absoluteFilePath(QStringLiteral("dlls/SAT_MOVANE.so")));
}

// Whether any file under `folder` is mapped into this process.
bool mappedFrom(const std::filesystem::path& folder) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(folder.string() + "/") != std::string::npos)
            return true;
    return false;
}

// Whoever can write to the folder the application is started from must not get code into it: a
// library there named like the installation's, or like one the installation lacks, is never
// loaded.
TEST(SatServiceTest, LoadsTheInstallationsLibraryNeverOneInTheWorkingFolder) {
    const testsupport::TempFolder working;
    for (const char* planted : {"dlls/SAT_FAKE.so", "dlls/SAT_PLANTED.so", "data/assets/dlls/SAT_FAKE.so"}) {
        std::filesystem::create_directories((working.path() / planted).parent_path());
        // A fake without the session look-up: the service would refuse to send through it.
        std::filesystem::copy_file(installed("SAT_FAKENOLOOKUP.so"), working.path() / planted);
    }
    struct WorkingFolder {
        const QString previous = QDir::currentPath();
        ~WorkingFolder() { QDir::setCurrent(previous); }
    } restored;
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(working.path().string())));

    FakeSatControls fake;
    SatService service(QStringLiteral("FAKE"), companyWith(2), platform::LibraryLoader::system());
    EXPECT_EQ(service.libraryPath().toStdString(), installed("SAT_FAKE.so"));
    fake.script("1|06000|0000|Emitido||");
    EXPECT_EQ(
        service.enviarDados(QStringLiteral("x"), QStringLiteral("<CFe/>")).value(QStringLiteral("mensagem")),
        QStringLiteral("Emitido"));
    const struct {
        const char* model;
        qint64 envId;
    } onlyPlanted[] = {{"PLANTED", 2}, {"FAKE", 1}};
    for (const auto& each : onlyPlanted)
        EXPECT_THROW(
            SatService(QLatin1String(each.model), companyWith(each.envId), platform::LibraryLoader::system()),
            FiscalError)
            << each.model;
    EXPECT_FALSE(mappedFrom(std::filesystem::canonical(working.path())));
}

TEST(SatServiceTest, RefusesMissingLibrariesAndModelNamesThatAreNotFileNames) {
    for (const char* model : {"MISSING", "../FAKE", "FAKE/../../x", ""}) {
        try {
            SatService service(QString::fromUtf8(model), companyWith(2), platform::LibraryLoader::system());
            ADD_FAILURE() << "loaded " << model;
        } catch (const FiscalError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("O arquivo ")));
            EXPECT_TRUE(error.message().endsWith(QStringLiteral(" não foi encontrado")));
        }
    }
}

TEST(SatServiceTest, SendsTheSaleAndMapsTheReplyFields) {
    FakeSatControls fake;
    SatService service(QStringLiteral("FAKE"), companyWith(2), platform::LibraryLoader::system());
    fake.script("11111|06000|0000|Emitido com sucesso + conteúdo notas.|||||||");
    const int session = service.newSession();
    const SatReply reply = service.enviarDados(QStringLiteral("senha123"), QStringLiteral("<CFe>é</CFe>"));

    EXPECT_EQ(QString::fromUtf8(fake.lastCall()),
              QStringLiteral("EnviarDadosVenda|%1|senha123|<CFe>é</CFe>").arg(session));
    EXPECT_EQ(reply.value(QStringLiteral("EEEEE")), QStringLiteral("06000"));
    EXPECT_EQ(reply.value(QStringLiteral("mensagem")),
              QStringLiteral("Emitido com sucesso + conteúdo notas."));
    EXPECT_TRUE(reply.contains(QStringLiteral("CPFCNPJValue")));
    EXPECT_FALSE(reply.contains(QStringLiteral("assinaturaQRCODE")));
    EXPECT_EQ(fake.outstanding(), 0);
}

// The cancellation document is decoded strictly: damaged base64, or bytes that are not UTF-8,
// give no document rather than a garbled one.
TEST(SatServiceTest, CancellationSendsTheKeyAndDecodesTheDocument) {
    FakeSatControls fake;
    SatService service(QStringLiteral("FAKE"), companyWith(2), platform::LibraryLoader::system());
    const QByteArray document = QByteArrayLiteral("<CFeCanc><infCFe/></CFeCanc>").toBase64();
    const QByteArray damaged = document.left(8) + "********" + document.mid(16);
    const QByteArray notUtf8 = QByteArrayLiteral("<CFeCanc>\xff\xfe</CFeCanc>").toBase64();
    struct Case {
        QByteArray base64;
        std::optional<QString> xml;
    };
    const Case cases[] = {
        {document, QStringLiteral("<CFeCanc><infCFe/></CFeCanc>")},
        {damaged, std::nullopt},
        {notUtf8, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base64.toStdString());
        fake.script(("1|07000|0000|Cancelado|||" + c.base64 + "|20261214|CFe35|10.00||").constData());
        const int session = service.newSession();
        const SatReply reply =
            service.CancelarUltimaVenda(QStringLiteral("3526"), QStringLiteral("<CFeCanc/>"));

        EXPECT_EQ(QString::fromUtf8(fake.lastCall()),
                  QStringLiteral("CancelarUltimaVenda|%1|12345678|CFe3526|<CFeCanc/>").arg(session));
        EXPECT_EQ(reply.contains(QStringLiteral("xml")), c.xml.has_value());
        EXPECT_EQ(reply.value(QStringLiteral("xml")), c.xml.value_or(QString()));
    }
}

TEST(SatServiceTest, RepliesMapByPosition) {
    const SatReply four = SatService::replyFields(QStringLiteral("1|2|3|4"));
    EXPECT_EQ(four.keys().size(), 4);
    EXPECT_EQ(four.value(QStringLiteral("mensagem")), QStringLiteral("4"));
    const SatReply empty = SatService::replyFields(QString());
    EXPECT_EQ(empty.size(), 1);
    EXPECT_EQ(empty.value(QStringLiteral("numeroSessao"), QStringLiteral("absent")), QString());
    const SatReply gap = SatService::replyFields(QStringLiteral("1||3"));
    EXPECT_EQ(gap.value(QStringLiteral("EEEEE"), QStringLiteral("absent")), QString());
}

// The codes and messages, which a screen shows, come cut to a few lines, whatever the device
// wrote; the document, its key and its signature are read whole.
TEST(SatServiceTest, ARepliesMessagesAreCutAndItsDocumentIsKeptWhole) {
    const QString megabyte = QStringLiteral("Rejeitado ").repeated(100 * 1024);
    const QString document(4000, QLatin1Char('A'));
    const QString signature(344, QLatin1Char('s'));
    const QString key = QStringLiteral("CFe") + QString(44, QLatin1Char('3'));
    const SatReply reply = SatService::replyFields(
        QStringList{QStringLiteral("1"), megabyte, megabyte, megabyte, megabyte, megabyte, document,
                    QStringLiteral("20240517103000"), key, QStringLiteral("10.00"), QString(), signature}
            .join(QLatin1Char('|')));
    for (const char* shown : {"EEEEE", "CCCC", "mensagem", "cod", "mensagemSEFAZ"}) {
        const QString field = reply.value(QString::fromUtf8(shown));
        EXPECT_LE(field.size(), kOutsideTextMostCharacters) << shown;
        EXPECT_TRUE(field.startsWith(QStringLiteral("Rejeitado Rejeitado"))) << shown;
        EXPECT_TRUE(field.endsWith(QStringLiteral("…"))) << shown;
    }
    EXPECT_EQ(reply.value(QStringLiteral("arquivoCFeBase64")), document);
    EXPECT_EQ(reply.value(QStringLiteral("chaveConsulta")), key);
    EXPECT_EQ(reply.value(QStringLiteral("assinaturaQRCODE")), signature);
}

// A reply that cannot be read may still be a sale the device made: it comes back empty, as a
// lost one, for the caller to ask the device about.
TEST(SatServiceTest, UnreadableRepliesComeBackEmptyAndBrokenLibrariesRaise) {
    FakeSatControls fake;
    SatService service(QStringLiteral("FAKE"), companyWith(2), platform::LibraryLoader::system());
    for (const char* reply : {static_cast<const char*>(nullptr), "1|\xff\xfe|0", "1|06000|Emitido\xc3"}) {
        fake.script(reply);
        EXPECT_TRUE(SatService::isEmpty(service.enviarDados(QStringLiteral("x"), QStringLiteral("<CFe/>"))));
        EXPECT_TRUE(SatService::isEmpty(
            service.CancelarUltimaVenda(QStringLiteral("35"), QStringLiteral("<CFeCanc/>"))));
    }
    EXPECT_EQ(fake.outstanding(), 0);

    SatService noRelease(QStringLiteral("FAKENORELEASE"), companyWith(2), platform::LibraryLoader::system());
    EXPECT_THROW(noRelease.enviarDados(QStringLiteral("x"), QStringLiteral("<CFe/>")), FiscalError);
}

// After a lost reply the device is asked about the session under a session of the look-up's
// own: the reply it kept for that session is the answer, a record of no such session under the
// look-up's own number says nothing was done, and anything else leaves the outcome open (a
// record of no such session under a third number may be about another look-up, and one under
// the asked number is no reply that session got).
TEST(SatServiceTest, ALookUpTellsTheKeptReplyNoSessionOrNothing) {
    using Outcome = SatLookup::Outcome;
    struct Case {
        const char* lookUpReply;
        Outcome outcome;
        const char* code;
        const char* message;
    };
    const std::string cancelled = QByteArrayLiteral("<CFeCanc><infCFe/></CFeCanc>").toBase64().toStdString();
    const std::string keptCancellation =
        "{asked}|07000|0000|Cupom cancelado|||" + cancelled + "|20261214|CFe35||";
    const Case cases[] = {
        {"{asked}|06001|0000|Código de ativação inválido||", Outcome::Reply, "06001",
         "Código de ativação inválido"},
        {keptCancellation.c_str(), Outcome::Reply, "07000", "Cupom cancelado"},
        {"{own}|11003|Sessão não existe||", Outcome::NoSession, "11003", "Sessão não existe"},
        {"{own}|11099|Erro desconhecido||", Outcome::Unanswered, "", ""},
        {"{other}|11003|Sessão não existe||", Outcome::Unanswered, "", ""},
        {"{asked}|11003|Sessão não existe||", Outcome::Unanswered, "", ""},
        {"{other}|06000|0000|Emitido com sucesso||", Outcome::Unanswered, "", ""},
        {"", Outcome::Unanswered, "", ""},
        {"ruído", Outcome::Unanswered, "", ""},
    };
    FakeSatControls fake;
    SatService service(QStringLiteral("FAKE"), companyWith(2), platform::LibraryLoader::system());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookUpReply);
        fake.scriptLookUp(c.lookUpReply);
        const SatLookup lookup = service.consultarNumeroSessao(54321);
        const QStringList call = QString::fromUtf8(fake.lastCall()).split(QLatin1Char('|'));
        ASSERT_EQ(call.size(), 4);
        EXPECT_EQ(call[0], QStringLiteral("ConsultarNumeroSessao"));
        EXPECT_NE(call[1], QStringLiteral("54321"));
        EXPECT_EQ(call[2], QStringLiteral("12345678"));
        EXPECT_EQ(call[3], QStringLiteral("54321"));
        EXPECT_EQ(lookup.outcome, c.outcome);
        if (c.outcome == Outcome::Reply) {
            EXPECT_EQ(lookup.reply.value(QStringLiteral("numeroSessao")), QStringLiteral("054321"));
            EXPECT_EQ(lookup.reply.value(QStringLiteral("EEEEE")), QString::fromUtf8(c.code));
            EXPECT_EQ(lookup.reply.value(QStringLiteral("mensagem")), QString::fromUtf8(c.message));
        } else {
            EXPECT_EQ(lookup.code, QString::fromUtf8(c.code));
            EXPECT_EQ(lookup.message, QString::fromUtf8(c.message));
        }
    }
    fake.scriptLookUp(keptCancellation.c_str());
    EXPECT_EQ(service.consultarNumeroSessao(54321).reply.value(QStringLiteral("xml")),
              QStringLiteral("<CFeCanc><infCFe/></CFeCanc>"));
    EXPECT_EQ(fake.outstanding(), 0);
}

// A lost reply could not be asked about: such a library is refused before anything is sent.
TEST(SatServiceTest, ALibraryWithoutTheLookUpSendsNothing) {
    void* handle = dlopen(installed("SAT_FAKENOLOOKUP.so").c_str(), RTLD_NOW);
    ASSERT_NE(handle, nullptr);
    const auto lastCall = reinterpret_cast<const char* (*)()>(dlsym(handle, "FakeSat_LastCall"));
    SatService service(QStringLiteral("FAKENOLOOKUP"), companyWith(2), platform::LibraryLoader::system());
    const auto refused = [](const std::function<void()>& call, const char* missing) {
        try {
            call();
            ADD_FAILURE() << "not refused";
        } catch (const FiscalError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("A biblioteca do SAT não tem a função ") + QLatin1String(missing));
        }
    };
    refused([&] { service.enviarDados(QStringLiteral("x"), QStringLiteral("<CFe/>")); },
            "ConsultarNumeroSessao");
    refused([&] { service.CancelarUltimaVenda(QStringLiteral("35"), QStringLiteral("<CFeCanc/>")); },
            "ConsultarNumeroSessao");
    refused([&] { service.dispositivoConectado(); }, "DispositivoConectado");
    EXPECT_STREQ(lastCall(), "");
}

} // namespace
