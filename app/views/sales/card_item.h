#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace sales {

// A quick-pick card: a raised card in the primary colour, 120 high, with the item's name
// (bold), "R$" and its price, and a line under the price (the stock of a product), all in
// white. Under the texts the item's picture covers the card at half opacity, through the
// session's image cache: a light grey box while it loads, an error icon when it cannot be had,
// nothing for an item without one. A faded card (a product out of stock) and a disabled one
// show everything at half opacity. A tap anywhere on it hands `tapQuantity` to `onPick`. A price that could
// not be read leaves its line empty.
class CardItem final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardItem)

public:
    static constexpr int kHeight = 120;
    enum class Picture { None, Loading, Shown, Failed };

    // `imageUrl` empty: the item has no picture.
    CardItem(const QString& itemName, const QString& stockText, const QString& imageUrl, double tapQuantity,
             std::optional<double> amount, std::function<void(double)> onPick, QWidget* parent = nullptr);

    void setFaded(bool faded);

    QString itemName() const;
    QString stockText() const;
    QString priceText() const;
    Picture picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool showsFaded() const { return m_faded || !isEnabled(); }
    void applyFade();
    void fitTexts();
    void settle(const QImage& image);
    void paintCard(QPainter& painter) const;
    void paintPicture(QPainter& painter, const QRectF& face) const;

    double m_tapQuantity;
    std::function<void(double)> m_onPick;
    QLabel* m_name;
    QLabel* m_price;
    QLabel* m_stock;
    Picture m_picture = Picture::None;
    QImage m_image;
    bool m_faded = false;
};

} // namespace sales
