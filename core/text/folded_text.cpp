#include "core/text/folded_text.h"

QString foldedText(const QString& text) {
    // Canonical decomposition puts each accent after its letter as a combining mark of its own.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    return folded.toLower();
}
