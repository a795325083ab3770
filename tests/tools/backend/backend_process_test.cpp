// The stand-in as the demo runs it: its own process, one command, a port option, plain HTTP.

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// environ is the POSIX process environment; it is passed to posix_spawn so the child inherits this
// test's environment variables.
extern char** environ;

namespace {

using Json = nlohmann::json;

// Starts quorvel_backend --port 0 and reads the line it prints once it listens.
class BackendProcess {
public:
    BackendProcess() {
        // out[0] is the read end the test keeps, and out[1] is the write end that becomes the
        // child's standard output.
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The child gets no copy of the read end; only the parent reads.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // The same executable path serves as argv[0]. Port 0 asks the child to pick a free port
        // itself.
        char* argv[] = {const_cast<char*>(QUORVEL_BACKEND_EXE), const_cast<char*>("--port"),
                        const_cast<char*>("0"), nullptr};
        EXPECT_EQ(posix_spawn(&m_pid, QUORVEL_BACKEND_EXE, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its copy of the write end, so fgets sees end of file once the child
        // exits instead of waiting for ever.
        close(out[1]);
        // Wrapped in a FILE so that whole lines can be read with fgets.
        m_output = fdopen(out[0], "r");
    }
    ~BackendProcess() {
        // A child that terminate() has not reaped is killed outright and reaped, so no stray
        // process outlives the test.
        if (m_pid > 0)
            kill(m_pid, SIGKILL), waitpid(m_pid, nullptr, 0);
        if (m_output)
            fclose(m_output);
    }
    std::string readLine() {
        // A line longer than 255 characters comes back in pieces. An empty string means end of
        // file or a read error.
        char line[256] = {};
        return fgets(line, sizeof line, m_output) ? std::string(line) : std::string();
    }
    // Sends SIGTERM and returns the exit status.
    int terminate() {
        // SIGTERM lets the child shut down by itself.
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        // The result is the exit code only for a normal exit, and -1 when a signal ended the
        // child. m_pid is cleared first so the destructor does not kill the child again.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    FILE* m_output = nullptr;
};

struct Answer {
    int status;
    Json body;
};

class Session {
public:
    explicit Session(int port) : m_client("127.0.0.1", port) {}
    Answer send(const std::string& method, const std::string& target, const Json& body = nullptr) {
        // Every request carries the origin header and the current token; until sign-in, the token
        // is the literal text "null".
        httplib::Headers headers{{"X-Origin", "PDV_DESKTOP"}, {"Authorization", m_token}};
        const std::string text = body.is_null() ? std::string() : body.dump();
        // Only GET, POST and PUT are told apart; any other method name is sent as DELETE.
        httplib::Result result = method == "GET"    ? m_client.Get(target, headers)
                                 : method == "POST" ? m_client.Post(target, headers, text, "application/json")
                                 : method == "PUT"  ? m_client.Put(target, headers, text, "application/json")
                                                    : m_client.Delete(target, headers);
        // -1 marks a request that got no HTTP answer at all, not an HTTP status.
        if (!result)
            return {-1, nullptr};
        // Parsing with exceptions off yields a discarded value for a body that is not JSON,
        // instead of throwing.
        return {result->status, Json::parse(result->body, nullptr, false)};
    }
    std::string m_token = "null";

private:
    httplib::Client m_client;
};

TEST(BackendProcessTest, ServesAScriptedCounterSessionAndStopsOnSigterm) {
    // Port 0: the stand-in takes a free port itself and names it. A port found free here and
    // handed over could be taken by another program before the stand-in binds it.
    BackendProcess process;
    const std::string listening = process.readLine();
    const std::string announced = "quorvel_backend listening on http://127.0.0.1:";
    // rfind from position 0 checks that the line starts with the announcement.
    ASSERT_EQ(listening.rfind(announced, 0), 0u) << listening;
    // atoi reads the digits after the prefix and stops at the newline, so a line ending in
    // ":40123\n" gives 40123.
    const int port = std::atoi(listening.c_str() + announced.size());
    ASSERT_GT(port, 0) << listening;
    // Nothing may follow the port but the newline.
    EXPECT_EQ(listening, announced + std::to_string(port) + "\n");
    Session session(port);

    Answer signin = session.send("POST", "/auth/v1/signin",
                                 {{"email", "operador@quorvel.com.br"}, {"password", "quorvel123"}});
    ASSERT_EQ(signin.status, 201);
    session.m_token = signin.body["content"]["user"]["token"];
    EXPECT_EQ(signin.body["content"]["companies"].size(), 2u);

    // With no cashier open, check_cashier answers 404.
    EXPECT_EQ(session.send("GET", "/private/v1/cashiers/check_cashier").status, 404);
    ASSERT_EQ(session.send("POST", "/private/v1/cashiers", {{"start_amount", 100.0}}).status, 201);
    const Answer check = session.send("GET", "/private/v1/cashiers/check_cashier");
    ASSERT_EQ(check.status, 200);
    const long long cashierId = check.body["content"]["id"];
    // Amounts come back as strings with two decimals, so the 100.0 sent is stored as "100.00".
    EXPECT_EQ(check.body["content"]["start_amount"], "100.00");

    const Json sale = {{"customer_id", 1},
                       {"total", 82.4},
                       {"payment_condition", 1},
                       {"subtotal", 82.4},
                       {"discount", 0.0},
                       {"cashier_id", cashierId},
                       {"salesman_id", 2},
                       {"sale_items",
                        {{{"item_type", "Product"},
                          {"item_id", 3},
                          {"price", 49.9},
                          {"qty", 0.5},
                          {"discount", 0.0},
                          {"subtotal", 24.95}},
                         {{"item_type", "Service"},
                          {"item_id", 1},
                          {"price", 57.45},
                          {"qty", 1.0},
                          {"discount", 0.0},
                          {"subtotal", 57.45}}}},
                       {"sale_payments",
                        {{{"payment_method_id", 2},
                          {"amount", 100.0},
                          {"change", 0},
                          {"parcels", "3"},
                          {"nsu", "778899"}}}}};
    const Answer posted = session.send("POST", "/private/v1/pos", sale);
    ASSERT_EQ(posted.status, 201);
    // dump() writes the id as JSON text; for the number 17 that is 17, which goes straight into a
    // path.
    const std::string saleId = posted.body["content"]["id"].dump();

    const Answer read = session.send("GET", "/private/v1/sales/" + saleId);
    ASSERT_EQ(read.status, 200);
    const Json& stored = read.body["content"];
    EXPECT_EQ(stored["status"], "DONE");
    EXPECT_EQ(stored["total"], "82.40");
    // Quantities keep three decimals, so 0.5 comes back as "0.500".
    EXPECT_EQ(stored["sale_items"][0]["qty"], "0.500");
    EXPECT_EQ(stored["sale_items"][0]["price"], "49.90");
    EXPECT_EQ(stored["cashier"]["id"], cashierId);
    EXPECT_EQ(stored["customer"]["short_name"], "Maria Oliveira");
    EXPECT_EQ(stored["sale_payments"][0]["parcels"], 3);
    EXPECT_EQ(stored["sale_payments"][0]["nsu"], "778899");

    const Answer nfce = session.send("POST", "/private/v1/nfces", {{"sale_id", std::stoll(saleId)}});
    ASSERT_EQ(nfce.status, 201);
    const std::string xml = nfce.body["content"]["authorization_xml"];
    const std::string key = nfce.body["content"]["access_key"];
    // An access key has 44 characters, and the XML refers to it through the NFe Id attribute.
    EXPECT_EQ(key.size(), 44u);
    EXPECT_NE(xml.find("<nfeProc"), std::string::npos);
    EXPECT_NE(xml.find("Id=\"NFe" + key + "\""), std::string::npos);
    EXPECT_NE(xml.find("<cStat>100</cStat>"), std::string::npos);
    EXPECT_NE(xml.find("<xProd>Queijo Minas Frescal</xProd>"), std::string::npos);
    EXPECT_EQ(xml.find("Corte de cabelo"), std::string::npos) << "services stay out of the NFC-e";
    // vNF counts the product line alone, 0.5 x 49.90 = 24.95, because the 57.45 service stays out
    // of the invoice.
    EXPECT_NE(xml.find("<vNF>24.95</vNF>"), std::string::npos);
    // Issuing the invoice moves the sale from DONE to ISSUED.
    EXPECT_EQ(session.send("GET", "/private/v1/sales/" + saleId).body["content"]["status"], "ISSUED");

    // The reason is percent-encoded; %20 and %26 decode to a space and &, as the stored reason
    // below checks.
    const Answer cancel = session.send("DELETE", "/private/v1/pos/" + saleId +
                                                     "?reason_for_cancel=Cliente%20desistiu%20%26%20saiu");
    EXPECT_EQ(cancel.status, 200);
    const Json cancelled = session.send("GET", "/private/v1/sales/" + saleId).body["content"];
    EXPECT_EQ(cancelled["status"], "CANCELED");
    EXPECT_EQ(cancelled["reason_for_cancel"], "Cliente desistiu & saiu");

    // Closing the cashier makes check_cashier answer 404 again.
    EXPECT_EQ(session.send("DELETE", "/private/v1/cashiers?end_amount=150.0&deposit=0.0").status, 200);
    EXPECT_EQ(session.send("GET", "/private/v1/cashiers/check_cashier").status, 404);

    // A clean exit on SIGTERM gives status 0.
    EXPECT_EQ(process.terminate(), 0);
}

} // namespace
