// A stand-in for a SAT device library: the functions the application binds, replies scripted
// by the test, and a record of the arguments each call received.
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

std::string g_reply = "12345|06000|0000|Emitido com sucesso||";
bool g_answerNull = false;
bool g_connected = true;
bool g_goneAfterCall = false;
std::string g_watchedFile;
std::string g_watchedAtCall;
std::string g_lookUpReply;
std::string g_lastCall;
std::map<std::string, int> g_calls;
int g_outstanding = 0;

char* newText(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    ++g_outstanding;
    return copy;
}

#ifndef FAKE_SAT_WITHOUT_LOOKUP
// The session numbers a look-up script names by "{own}" (the look-up's), "{asked}" and
// "{other}" (a third session, neither of them), in six digits as the device writes them.
std::string withSessions(std::string text, int own, int asked) {
    int other = 10000;
    while (other == own || other == asked)
        ++other;
    for (const auto& [name, number] :
         {std::pair{"{own}", own}, std::pair{"{asked}", asked}, std::pair{"{other}", other}}) {
        std::string digits = std::to_string(number);
        digits.insert(0, digits.size() < 6 ? 6 - digits.size() : 0, '0');
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, std::string(name).size(), digits);
    }
    return text;
}
#endif

// A sale or cancellation came: what the watched file holds at this moment is noted.
char* answer() {
    std::ifstream watched(g_watchedFile);
    std::ostringstream content;
    content << watched.rdbuf();
    g_watchedAtCall = watched ? content.str() : "(none)";
    if (g_goneAfterCall)
        g_connected = false;
    g_goneAfterCall = false;
    return g_answerNull ? nullptr : newText(g_reply);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) char* EnviarDadosVenda(int numeroSessao, const char* codigoDeAtivacao,
                                                              const char* dadosVenda) {
    ++g_calls["EnviarDadosVenda"];
    g_lastCall =
        "EnviarDadosVenda|" + std::to_string(numeroSessao) + "|" + codigoDeAtivacao + "|" + dadosVenda;
    return answer();
}

__attribute__((visibility("default"))) char* CancelarUltimaVenda(int numeroSessao,
                                                                 const char* codigoDeAtivacao,
                                                                 const char* chave,
                                                                 const char* dadosCancelamento) {
    ++g_calls["CancelarUltimaVenda"];
    g_lastCall = "CancelarUltimaVenda|" + std::to_string(numeroSessao) + "|" + codigoDeAtivacao + "|" +
                 chave + "|" + dadosCancelamento;
    return answer();
}

#ifndef FAKE_SAT_WITHOUT_LOOKUP
__attribute__((visibility("default"))) bool DispositivoConectado() {
    return g_connected;
}

__attribute__((visibility("default"))) char*
ConsultarNumeroSessao(int numeroSessao, const char* codigoDeAtivacao, int cNumeroDeSessao) {
    ++g_calls["ConsultarNumeroSessao"];
    g_lastCall = "ConsultarNumeroSessao|" + std::to_string(numeroSessao) + "|" + codigoDeAtivacao + "|" +
                 std::to_string(cNumeroDeSessao);
    return newText(withSessions(g_lookUpReply, numeroSessao, cNumeroDeSessao));
}
#endif

#ifndef FAKE_SAT_WITHOUT_RELEASE
__attribute__((visibility("default"))) void DesalocarString(char* text) {
    --g_outstanding;
    delete[] text;
}
#endif

// Test controls.
__attribute__((visibility("default"))) void FakeSat_Script(const char* reply) {
    g_answerNull = reply == nullptr;
    g_reply = reply ? reply : "";
}
__attribute__((visibility("default"))) void FakeSat_Connect(bool connected) {
    g_connected = connected;
}
// The device goes away during the next sale or cancellation: the library sees it gone when
// that call returns.
__attribute__((visibility("default"))) void FakeSat_GoAwayDuringNextCall() {
    g_goneAfterCall = true;
}
// The reply every later look-up answers with; "{own}", "{asked}" and "{other}" stand for the
// session numbers of the call and a third one.
__attribute__((visibility("default"))) void FakeSat_ScriptLookUp(const char* reply) {
    g_lookUpReply = reply;
}
// The file whose content each sale or cancellation notes when it comes, and that content
// ("(none)" when there was no such file).
__attribute__((visibility("default"))) void FakeSat_WatchFile(const char* path) {
    g_watchedFile = path;
}
__attribute__((visibility("default"))) const char* FakeSat_WatchedAtCall() {
    return g_watchedAtCall.c_str();
}
// How many times the library's `function` has been called.
__attribute__((visibility("default"))) int FakeSat_Calls(const char* function) {
    return g_calls[function];
}
__attribute__((visibility("default"))) const char* FakeSat_LastCall() {
    return g_lastCall.c_str();
}
__attribute__((visibility("default"))) int FakeSat_Outstanding() {
    return g_outstanding;
}
}
