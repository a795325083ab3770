#pragma once

#include <QWidget>

class QLabel;

namespace sales {

// The tile beside the quick-pick cards that leads to a picker: a rounded card in the primary
// colour with a white search icon and the two lines "Pesquisar" and the kind ("Produtos",
// "Serviços"). The compact look has a smaller icon and text. A tile narrowed by the window
// makes its text smaller rather than cutting it. A disabled tile is grey.
class SearchTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchTile)

public:
    SearchTile(const QString& kind, bool compact, QWidget* parent = nullptr);

signals:
    void tapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_iconSize;
    int m_textSize;
    QLabel* m_words;
};

} // namespace sales
