#pragma once

#include <QWidget>

namespace inventory {

// A product's picture enlarged, 80 % of the window wide and high, kept in proportion; a click
// beside it closes it.
class ProductImageDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductImageDialog)

public:
    // `area`: the size of the window it is shown over.
    ProductImageDialog(const QString& url, QSize area, QWidget* parent = nullptr);

    // Shows a new dialog over everything.
    static void show(const QString& url);
};

} // namespace inventory
