/*
 * Shows a product picture enlarged in a dialog over the navigator's window, sized to 80 % of it,
 * with the default picture while it loads or when it cannot be had.
 */
#include "app/views/inventory/product_image_dialog.h"

#include "app/navigator.h"
#include "app/views/inventory/product_picture.h"
#include "app/widgets/network_image.h"

#include <QVBoxLayout>

namespace inventory {

ProductImageDialog::ProductImageDialog(const QString& url, QSize area, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("productImageDialog"));
    // Integer scaling: a 1280x800 window gives a 1024x640 box.
    const QSize box = area * 8 / 10;
    auto* image = new widgets::NetworkImage(box, ProductPicture::defaultPicture(box));
    image->setObjectName(QStringLiteral("productImage"));
    image->setUrl(url);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image);
}

void ProductImageDialog::show(const QString& url) {
    routes::Navigator& navigator = routes::Navigator::instance();
    // The dialog is sized from the navigator's current size at the moment it opens.
    navigator.showDialog(new ProductImageDialog(url, navigator.size()), true);
}

} // namespace inventory
