#pragma once

#include <QPixmap>
#include <QWidget>

namespace widgets {
class NetworkImage;
}

namespace inventory {

// A product's picture in the stock table, 40 wide: the image at the product's address, through
// the session's image cache, or the default picture while it loads, when it cannot be had and
// when the product has none. Only a product with an address can be clicked (to enlarge it).
class ProductPicture final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductPicture)

public:
    static constexpr int kWidth = 40;

    // `url` empty: the product has no picture.
    explicit ProductPicture(const QString& url, QWidget* parent = nullptr);

    bool showsDefault() const;

    // The picture that stands for a product without one, of `size`.
    static QPixmap defaultPicture(QSize size);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    widgets::NetworkImage* m_image;
    bool m_clickable;
};

} // namespace inventory
