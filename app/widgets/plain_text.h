#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace widgets {

// Texts shown as they stand. Left to guess, a label or a tooltip draws a text that looks like
// markup as markup: a message of the backend, the name of a product or the SAT device's message
// could then bring headings, links and pictures of local files onto the screen. Every label of the
// application is plain, but for the few that hold markup of their own, which escape whatever they
// take from outside (QString::toHtmlEscaped).

// A label that shows `text`, and whatever it is given later, character for character.
QLabel* plainLabel(const QString& text = QString(), QWidget* parent = nullptr);

// `text` as a tooltip shows it character for character: a tooltip draws markup whenever a text
// looks like it.
QString plainToolTip(const QString& text);

} // namespace widgets
