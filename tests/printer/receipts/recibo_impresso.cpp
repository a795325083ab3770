/*
 * Text helpers shared by the receipt tests. They count and split UTF-8 text by characters, because
 * the decoder breaks lines only at line feeds while the printer wraps at its width. They also look
 * up decoded standard-mode lines by substring or by ending.
 */
#include "recibo_impresso.h"

#include <gtest/gtest.h>

namespace receiptstest {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool continuacao(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

int caracteres(const std::string& texto) {
    int total = 0;
    for (const unsigned char c : texto)
        total += continuacao(c) ? 0 : 1;
    return total;
}

// A new row starts only before a lead byte once the row is full, so a multibyte character is never
// split and "é" counts once. Empty text gives one empty row.
std::vector<std::string> emLinhas(const std::string& texto, int largura) {
    std::vector<std::string> linhas(1);
    int naLinha = 0;
    for (const unsigned char c : texto) {
        if (!continuacao(c) && naLinha == largura) {
            linhas.emplace_back();
            naLinha = 0;
        }
        linhas.back() += static_cast<char>(c);
        naLinha += continuacao(c) ? 0 : 1;
    }
    return linhas;
}

const escpos::TextLine& linhaCom(const escpos::Document& documento, const std::string& trecho) {
    for (const escpos::TextLine& linha : documento.lines) {
        if (linha.text.find(trecho) != std::string::npos)
            return linha;
    }
    ADD_FAILURE() << "no line holds \"" << trecho << "\" in:\n" << documento.text();
    // The empty static line lets a caller still read fields after the failure is recorded.
    static const escpos::TextLine kNenhuma;
    return kNenhuma;
}

// If no line matched, the fallback line is empty, find fails and the result is an empty string.
std::string desde(const escpos::Document& documento, const std::string& trecho) {
    const std::string& texto = linhaCom(documento, trecho).text;
    const std::size_t inicio = texto.find(trecho);
    return inicio == std::string::npos ? std::string() : texto.substr(inicio);
}

bool terminaLinha(const escpos::Document& documento, const std::string& texto) {
    for (const escpos::TextLine& linha : documento.lines) {
        if (linha.text.size() >= texto.size() &&
            linha.text.compare(linha.text.size() - texto.size(), texto.size(), texto) == 0)
            return true;
    }
    return false;
}

} // namespace receiptstest
