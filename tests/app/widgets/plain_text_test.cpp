#include "app/widgets/plain_text.h"
#include "support/print_qstring.h"

#include <gtest/gtest.h>

#include <QTextDocument>

namespace {

// What a tooltip shows of `tip`: markup drawn when the text looks like it, else the text itself.
QString shownByATooltip(const QString& tip) {
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument drawn;
    drawn.setHtml(tip);
    return drawn.toPlainText();
}

TEST(PlainTextTest, ATooltipShowsItsTextCharacterForCharacter) {
    for (const char* text :
         {"Shampoo 300ml", "<h1>Shampoo</h1>", "Ana & <Bia>", "<img src=\"/etc/quorvel/x.png\">",
          "Valor &lt;b&gt;", "Creme\n<b>novo</b>", ""}) {
        const QString tip = QString::fromUtf8(text);
        EXPECT_EQ(shownByATooltip(widgets::plainToolTip(tip)), tip) << text;
    }
}

} // namespace
