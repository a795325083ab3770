#pragma once

#include <QString>

// `text` in lower case with its diacritics taken off ("São Paulo" gives "sao paulo", "Ç" gives
// "c"), for comparing names typed or sent by different sources. Letters without a decomposed form
// ("ø", "ß") are only lowered.
QString foldedText(const QString& text);
