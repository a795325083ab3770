/*
 * Checks foldedText, which is expected to lower letters and strip diacritics so that different
 * spellings of place names compare equal. The second test requires a precomposed letter and its
 * base letter plus a combining mark to fold alike.
 */
#include "core/text/folded_text.h"
#include "support/print_qstring.h"

#include <gtest/gtest.h>

namespace {

TEST(FoldedTextTest, LowersAndDropsDiacritics) {
    const std::pair<const char*, const char*> cases[] = {
        {"São Paulo", "sao paulo"},       {"SAO PAULO", "sao paulo"},
        {"Uberlândia", "uberlandia"},     {"Itaúna", "itauna"},
        {"Conceição", "conceicao"},       {"Ñandú", "nandu"},
        {"Pôrto Alegre", "porto alegre"}, {"", ""},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(foldedText(QString::fromUtf8(text)), QString::fromUtf8(folded)) << text;
}

TEST(FoldedTextTest, ComposedAndDecomposedSpellingsFoldAlike) {
    // The composed spelling holds â as one code point, while the decomposed one spells it as a
    // followed by U+0302.
    const QString composed = QString::fromUtf8("Goi\u00e2nia");
    const QString decomposed = QString::fromUtf8("Goia\u0302nia");
    EXPECT_EQ(foldedText(composed), foldedText(decomposed));
}

} // namespace
