#pragma once

#include <QString>

class QFontMetrics;

namespace widgets {

// The words of a table heading as its lines may break: a word ends at a blank, after a slash
// ("Profissional/" "Vendedor") and at a line break.

// The width of the heading's widest word.
int widestHeadingWord(const QString& heading, const QFontMetrics& metrics);

// The heading as a column `room` pixels wide shows it: a word wider than the room is broken
// inside, each piece but the last ending with a hyphen and a line break; the lines are
// otherwise left to word wrapping. A heading whose words all fit comes back as it was.
QString breakWideWords(const QString& heading, const QFontMetrics& metrics, int room);

} // namespace widgets
