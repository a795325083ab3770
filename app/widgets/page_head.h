#pragma once

#include <QString>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QWidget;

namespace widgets {

// The pieces of the management pages' head row, drawn alike on every page.

// The page's name: bold, 30 high, in the primary colour; on two lines when the row is short.
QLabel* pageTitle(const QString& text, const QString& objectName);

// A search field 45 high and up to 500 wide, with an outlined border, a search icon and the hint
// "Pesquisar".
QLineEdit* searchField(const QString& objectName);

// Lays `page` out as the management pages are: a head row with `title` at the left and `tools`
// at the right, 20 apart (no head row without a title), then `content` in a vertical scroll
// view that fills the rest.
void layOutPage(QWidget* page, QWidget* title, std::initializer_list<QWidget*> tools, QWidget* content);

} // namespace widgets
