// A stand-in for a SAT device library: the functions the application binds, replies scripted
// by the test, and a record of the arguments each call received.
#include <cstring>
#include <string>
#include <utility>

namespace {

std::string g_reply = "12345|06000|0000|Emitido com sucesso||";
bool g_answerNull = false;
bool g_connected = true;
std::string g_lookUpReply;
std::string g_lastCall;
int g_outstanding = 0;

char* newText(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    ++g_outstanding;
    return copy;
}

#ifndef FAKE_SAT_WITHOUT_LOOKUP
// The session numbers a look-up script names by "{own}" (the look-up's) and "{asked}", in
// six digits as the device writes them.
std::string withSessions(std::string text, int own, int asked) {
    for (const auto& [name, number] : {std::pair{"{own}", own}, std::pair{"{asked}", asked}}) {
        std::string digits = std::to_string(number);
        digits.insert(0, digits.size() < 6 ? 6 - digits.size() : 0, '0');
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, std::string(name).size(), digits);
    }
    return text;
}
#endif

char* answer() {
    return g_answerNull ? nullptr : newText(g_reply);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) char* EnviarDadosVenda(int numeroSessao, const char* codigoDeAtivacao,
                                                              const char* dadosVenda) {
    g_lastCall =
        "EnviarDadosVenda|" + std::to_string(numeroSessao) + "|" + codigoDeAtivacao + "|" + dadosVenda;
    return answer();
}

__attribute__((visibility("default"))) char* CancelarUltimaVenda(int numeroSessao,
                                                                 const char* codigoDeAtivacao,
                                                                 const char* chave,
                                                                 const char* dadosCancelamento) {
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
// The reply every later look-up answers with; "{own}" and "{asked}" stand for the session
// numbers of the call.
__attribute__((visibility("default"))) void FakeSat_ScriptLookUp(const char* reply) {
    g_lookUpReply = reply;
}
__attribute__((visibility("default"))) const char* FakeSat_LastCall() {
    return g_lastCall.c_str();
}
__attribute__((visibility("default"))) int FakeSat_Outstanding() {
    return g_outstanding;
}
}
