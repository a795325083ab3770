#pragma once

#include "tools/fakeprinter/escpos_decoder.h"

#include <string>
#include <vector>

namespace receiptstest {

// Rows of `largura` characters of a line the printer wraps by itself (UTF-8 text).
std::vector<std::string> emLinhas(const std::string& texto, int largura);

// Number of characters (not bytes) of UTF-8 text.
int caracteres(const std::string& texto);

// The decoder ends a line at a line feed only, while the printer also wraps at its width: a
// text printed after a full-width separator therefore shares the separator's decoded line.

// The first standard-mode line holding `trecho`; fails the test when none.
const escpos::TextLine& linhaCom(const escpos::Document& documento, const std::string& trecho);

// The text of that line from `trecho` on.
std::string desde(const escpos::Document& documento, const std::string& trecho);

// Whether some standard-mode line ends with this text (it may follow a separator).
bool terminaLinha(const escpos::Document& documento, const std::string& texto);

} // namespace receiptstest
