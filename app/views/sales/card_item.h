#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace sales {

// A quick-pick card: a raised card in the primary colour, 120 high, with the item's name
// (bold), "R$" and its price, and a line under the price (the stock of a product), all in
// white. A tap anywhere on it hands `tapQuantity` to `onPick`. A price that could not be read
// leaves its line empty.
class CardItem final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardItem)

public:
    static constexpr int kHeight = 120;

    CardItem(const QString& itemName, const QString& stockText, double tapQuantity,
             std::optional<double> amount, std::function<void(double)> onPick, QWidget* parent = nullptr);

    QString itemName() const;
    QString stockText() const;
    QString priceText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitTexts();

    double m_tapQuantity;
    std::function<void(double)> m_onPick;
    QLabel* m_name;
    QLabel* m_price;
    QLabel* m_stock;
};

} // namespace sales
