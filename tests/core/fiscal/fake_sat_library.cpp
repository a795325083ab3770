// A stand-in for a SAT device library: the functions the application binds, replies scripted
// by the test, and a record of the arguments each call received.
#include <cstring>
#include <string>

namespace {

std::string g_reply = "12345|06000|0000|Emitido com sucesso||";
bool g_answerNull = false;
std::string g_lastCall;
int g_outstanding = 0;

char* newText(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    ++g_outstanding;
    return copy;
}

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
__attribute__((visibility("default"))) const char* FakeSat_LastCall() {
    return g_lastCall.c_str();
}
__attribute__((visibility("default"))) int FakeSat_Outstanding() {
    return g_outstanding;
}
}
