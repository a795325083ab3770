#pragma once

#include <QString>

class QLabel;
class QLineEdit;

namespace widgets {

// The pieces of the management pages' head row, drawn alike on every page.

// The page's name: bold, 30 high, in the primary colour.
QLabel* pageTitle(const QString& text, const QString& objectName);

// A search field 500 × 45 with an outlined border, a search icon and the hint "Pesquisar".
QLineEdit* searchField(const QString& objectName);

} // namespace widgets
