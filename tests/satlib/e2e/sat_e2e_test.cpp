/*
 * Drives the shared library named by MOVANE_LIBRARY end to end against a simulated SAT device,
 * through the exports MovaneLibrary binds. One Rig, built in SetUpTestSuite and kept for the whole
 * suite, holds the temporary folder, the simulator and the loaded library. Each test's SetUp
 * resets the simulator's options, lets a session left disconnected reconnect, and records how many
 * requests the device already holds, so newRequests returns only the test's own. The last test
 * instead spawns SAT_EXIT_PROBE as a separate process and times its exit.
 */
#include "satlib/e2e/movane_library.h"
#include "satlib/verify/sale_xml_fixture.h"
#include "support/pipe_fields.h"
#include "support/process_exit.h"
#include "support/temp_folder.h"
#include "tools/satsim/sat_simulator.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;
using satlibtest::MovaneLibrary;
using testsupport::pipeFields;

constexpr const char* kCode = satsim::SatResponder::kDefaultActivationCode;

// The simulator published before the library is loaded, so the library's own discovery at
// load finds it; one library load for the whole executable, as in an application.
struct Rig {
    Rig() : simulator(folder.path() / "sat") {
        setenv("MOVANE_SYSFS_ROOT", simulator.sysfsRoot().c_str(), 1);
        setenv("MOVANE_DEV_DIR", simulator.deviceFolder().c_str(), 1);
    }
    // Members are built in declaration order: the folder, then the simulator inside it, then the
    // library, which opens MOVANE_LIBRARY through its default initializer.
    testsupport::TempFolder folder;
    satsim::SatSimulator simulator;
    MovaneLibrary library{MOVANE_LIBRARY};
};

class SatEndToEndTest : public ::testing::Test {
protected:
    // Heap-allocated once per suite so every test shares one loaded library and one simulator;
    // TearDownTestSuite deletes it after the last test.
    static void SetUpTestSuite() { rig = new Rig; }
    static void TearDownTestSuite() { delete rig; }

    void SetUp() override {
        // Empty options undo any echo, delay, stray line or silence that a previous test set.
        rig->simulator.setOptions({});
        // A test that unplugged the device leaves the session to reconnect on its next call.
        for (int attempt = 0; attempt < 2 && lib().take(lib().ConsultarSAT(1)).empty(); ++attempt) {
        }
        // Taken after the warm-up queries above, so those queries never appear in newRequests.
        sent = sim().requests().size();
    }

    static MovaneLibrary& lib() { return rig->library; }
    static satsim::SatSimulator& sim() { return rig->simulator; }
    std::vector<std::string> newRequests() const {
        const std::vector<std::string> all = sim().requests();
        // Copies the tail past sent: with 7 requests before the test and 9 now, it returns the
        // last 2.
        return {all.begin() + static_cast<long>(sent), all.end()};
    }

    static Rig* rig;
    std::size_t sent = 0;
};

Rig* SatEndToEndTest::rig = nullptr;

TEST_F(SatEndToEndTest, SaleIsSentAsOneLineAndItsReplyComesBackWhole) {
    const std::string sale = satlibtest::saleXml();
    const std::string reply = lib().take(lib().EnviarDadosVenda(42, kCode, sale.c_str()));

    // The sale goes out as a single request: command code 2, the session padded to six digits, the
    // activation code and the XML, joined by |.
    EXPECT_EQ(newRequests(), std::vector<std::string>{std::string("2|000042|") + kCode + "|" + sale});
    const std::vector<std::string> f = pipeFields(reply);
    ASSERT_EQ(f.size(), 12u) << reply;
    EXPECT_EQ(f[0], "000042");
    EXPECT_EQ(f[1], "06000");
    EXPECT_EQ(f[3], "Emitido com sucesso + conteúdo notas.");
    EXPECT_GT(f[6].size(), 100u);
    EXPECT_EQ(f[8].size(), 47u);
    EXPECT_EQ(f[8].substr(0, 3), "CFe");
    EXPECT_EQ(f[9], "10.00");
    EXPECT_EQ(f[10], "12345678909");
}

TEST_F(SatEndToEndTest, SaleFailingTheCheckIsAnsweredLocallyWithoutTouchingTheDevice) {
    const std::string sale = satlibtest::saleXml(""); // no item
    const std::string reply = lib().take(lib().EnviarDadosVenda(43, kCode, sale.c_str()));
    // rfind from position 0 is a prefix test: it returns 0 only when the reply starts with the
    // text.
    EXPECT_EQ(reply.rfind("000043|06010|1999|Erro no XML: ", 0), 0u) << reply;
    EXPECT_EQ(reply.substr(reply.size() - 2), "||");
    EXPECT_EQ(pipeFields(reply).size(), 6u);
    // A command that reaches the device: the device reads its lines in order, so anything the
    // sale had sent would come before it.
    EXPECT_EQ(lib().take(lib().ConsultarSAT(45)), "000045|08000|SAT em operação||");
    // Only the query's request is new, so the refused sale wrote nothing to the device.
    EXPECT_EQ(newRequests(), std::vector<std::string>{"4|000045"});
}

TEST_F(SatEndToEndTest, DeviceErrorsComeBackAsTheirReplyLine) {
    const std::string sale = satlibtest::saleXml();
    EXPECT_EQ(lib().take(lib().EnviarDadosVenda(44, "00000000", sale.c_str())),
              "000044|06001|0000|Código de ativação inválido||");
}

TEST_F(SatEndToEndTest, EchoAheadOfADelayedReplyIsDropped) {
    // The device may write the echo's numbers in its own way: 45 for 000045.
    for (const bool terse : {false, true}) {
        satsim::SimulatorOptions options;
        options.echo = true;
        options.terseEcho = terse;
        // Echo, CRLF line endings and a 200 ms delay all together; each pass sets every option
        // afresh on a new object.
        options.crlf = true;
        options.replyDelay = 200ms;
        sim().setOptions(options);
        // Compares only the first 33 characters, which hold the session, the code and the message.
        EXPECT_EQ(lib().take(lib().ConsultarStatusOperacional(45, kCode)).substr(0, 33),
                  "000045|10000|Resposta com Sucesso")
            << (terse ? "terse echo" : "echo as sent");
    }
}

TEST_F(SatEndToEndTest, AStrayLineBesideTheReplyIsDropped) {
    const std::string sale = satlibtest::saleXml();
    const std::string stray = "000001|08000|SAT em operação||";
    for (const bool behind : {true, false}) {
        satsim::SimulatorOptions options;
        (behind ? options.strayAfter : options.strayBefore) = stray;
        sim().setOptions(options);
        const int session = behind ? 46 : 47;
        const std::string reply = lib().take(lib().EnviarDadosVenda(session, kCode, sale.c_str()));
        const std::vector<std::string> f = pipeFields(reply);
        ASSERT_EQ(f.size(), 12u) << reply;
        // Builds 000046 or 000047; this padding fits two-digit sessions only.
        EXPECT_EQ(f[0], "0000" + std::to_string(session));
        EXPECT_EQ(f[1], "06000");
        // The session query, which may be answered with another session's line, still takes
        // the line of the session it asked about.
        const std::string stored = lib().take(lib().ConsultarNumeroSessao(session + 10, kCode, session));
        EXPECT_EQ(stored, reply) << (behind ? "stray line behind" : "stray line ahead");
    }
}

TEST_F(SatEndToEndTest, TwoThreadsCallingAtOnceEachGetTheirOwnReply) {
    satsim::SimulatorOptions options;
    // A 20 ms delay keeps each call busy long enough for the other thread's call to overlap it.
    options.replyDelay = 20ms;
    sim().setOptions(options);
    std::vector<std::string> replies[2];
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        // Each thread writes only its own replies[t], so the two vectors need no lock.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                replies[t].push_back(lib().take(lib().ConsultarSAT(100 + 10 * t + i)));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(replies[t][i],
                      "0001" + std::to_string(t) + std::to_string(i) + "|08000|SAT em operação||");
        }
    }
    // Five calls from each of the two threads.
    EXPECT_EQ(newRequests().size(), 10u);
}

TEST_F(SatEndToEndTest, EveryCommandReachesTheDeviceAndAnswers) {
    const std::string sale = satlibtest::saleXml();
    const std::string issued = lib().take(lib().EnviarDadosVenda(201, kCode, sale.c_str()));
    // at throws if the sale reply has fewer than 9 fields; field 8 is the key that the
    // cancellation refers to.
    const std::string key = pipeFields(issued).at(8);
    const std::string cancel =
        "<CFeCanc><infCFe chCanc=\"" + key +
        "\"><ide><CNPJ>16716114000172</CNPJ><signAC>SGR</signAC><numeroCaixa>001"
        "</numeroCaixa></ide><emit></emit><dest></dest><total></total></infCFe></CFeCanc>";
    const std::string network = "<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan></config>";
    const std::pair<std::string, std::string> answers[] = {
        {lib().take(lib().AtivarSAT(202, 1, kCode, "08238299000129", 35)), "000202|04000|"},
        {lib().take(lib().ComunicarCertificadoICPBRASIL(203, kCode, "MIIcert")), "000203|05000|"},
        {lib().take(lib().CancelarUltimaVenda(204, kCode, key.c_str(), cancel.c_str())),
         "000204|07000|0000|"},
        {lib().take(lib().ConsultarSAT(205)), "000205|08000|"},
        {lib().take(lib().TesteFimAFim(206, kCode, sale.c_str())), "000206|09000|"},
        {lib().take(lib().ConsultarStatusOperacional(207, kCode)), "000207|10000|"},
        {lib().take(lib().ConsultarNumeroSessao(208, kCode, 201)), issued}, // that session's reply
        {lib().take(lib().ConfigurarInterfaceDeRede(209, kCode, network.c_str())), "000209|12000|"},
        {lib().take(lib().AssociarAssinatura(210, kCode, "1671611400017208238299000129", "c2lnbg==")),
         "000210|13000|"},
        {lib().take(lib().AtualizarSoftwareSAT(211, kCode)), "000211|14000|"},
        {lib().take(lib().ExtrairLogs(212, kCode)), "000212|15000|"},
        {lib().take(lib().BloquearSAT(213, kCode)), "000213|16000|"},
        {lib().take(lib().DesbloquearSAT(214, kCode)), "000214|17000|"},
        {lib().take(lib().TrocarCodigoDeAtivacao(215, kCode, 1, kCode, kCode)), "000215|18000|"},
        {lib().take(lib().ConsultarUltimaSessaoFiscal(216, kCode)), "000204|07000|0000|"}, // the cancellation
    };
    for (const auto& [reply, start] : answers) {
        EXPECT_EQ(reply.substr(0, start.size()), start);
    }
    const std::vector<std::string> requests = newRequests();
    // The sale plus the 15 commands in the table.
    ASSERT_EQ(requests.size(), 16u);
    for (int code = 0; code < 16; ++code) {
        // Requests are in call order: the sale, then AtivarSAT, ComunicarCertificadoICPBRASIL, and
        // the rest. So code 2 reads index 0, codes 0 and 1 read index code + 1, and codes 3 to 15
        // read their own index; e.g. code 1 checks requests[2]. The prefix length grows with the
        // code's digits, so 1| cannot match a request starting 15|.
        EXPECT_EQ(requests[code == 2  ? 0
                           : code < 2 ? code + 1
                                      : code]
                      .substr(0, std::to_string(code).size() + 1),
                  std::to_string(code) + "|");
    }
}

TEST_F(SatEndToEndTest, DeviceUnpluggedDuringACommandEndsItWithTheEmptyText) {
    satsim::SimulatorOptions options;
    // A 30 s delay keeps the command waiting on the device while it is unplugged.
    options.replyDelay = 30s;
    sim().setOptions(options);
    // A sentinel: still holding "not yet" after the join would mean the thread never assigned a
    // reply.
    std::string reply = "not yet";
    std::thread command([&] { reply = lib().take(lib().ConsultarStatusOperacional(401, kCode)); });
    // Unplugs only once the command's request has reached the device, so the unplug hits a command
    // in flight.
    ASSERT_TRUE(sim().waitForRequests(sent + 1, 20s));
    const auto unplugged = std::chrono::steady_clock::now();
    sim().unplug();
    command.join();
    // The waiting command must end within 1 s of the unplug, long before the 30 s reply would
    // come.
    EXPECT_LT(std::chrono::steady_clock::now() - unplugged, 1s);
    EXPECT_EQ(reply, "");

    // Options are reset before the replug so the calls after it get prompt replies.
    sim().setOptions({});
    sim().replug();
    EXPECT_EQ(lib().take(lib().ConsultarSAT(402)), ""); // this call reconnects
    EXPECT_EQ(lib().take(lib().ConsultarSAT(403)), "000403|08000|SAT em operação||");
}

TEST_F(SatEndToEndTest, UnpluggedDeviceGivesEmptyTextsUntilReplugAndReconnect) {
    sim().unplug();
    // DispositivoConectado follows the plug state at once, while the commands below give the empty
    // text until a call reconnects.
    EXPECT_FALSE(lib().DispositivoConectado());
    EXPECT_EQ(lib().take(lib().ConsultarSAT(301)), "");
    EXPECT_EQ(lib().take(lib().ConsultarSAT(302)), "");

    sim().replug();
    EXPECT_TRUE(lib().DispositivoConectado());
    EXPECT_EQ(lib().take(lib().ConsultarSAT(303)), ""); // this call reconnects
    EXPECT_EQ(lib().take(lib().ConsultarSAT(304)), "000304|08000|SAT em operação||");
    EXPECT_EQ(sim().requests().back(), "4|000304");
}

// In its own process: the library, loaded there, exits with the process.
TEST(SatLibraryExitTest, ExitIsImmediateWhileACommandWaitsOnASilentDevice) {
    testsupport::TempFolder folder;
    const std::string device = (folder.path() / "sat").string();
    // The probe's argv: its own path, the library to load, and the folder for its simulated
    // device.
    char* argv[] = {const_cast<char*>(SAT_EXIT_PROBE), const_cast<char*>(MOVANE_LIBRARY),
                    const_cast<char*>(device.c_str()), nullptr};
    pid_t probe = 0;
    ASSERT_EQ(posix_spawn(&probe, SAT_EXIT_PROBE, nullptr, nullptr, argv, environ), 0);
    const auto started = std::chrono::steady_clock::now();
    // 10 s is a hard limit: a probe still running then is killed and reaped, so the test never
    // leaves it behind.
    const std::optional<int> status = testsupport::waitForExit(probe, started + 10s);
    if (!status) {
        kill(probe, SIGKILL);
        waitpid(probe, nullptr, 0);
        FAIL() << "the process was still exiting after 10 s";
    }
    // Besides 0, the probe exits 3 when the library did not load and 4 when the command never
    // reached the device.
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    // Loading, discovery and the command's start included.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

} // namespace
