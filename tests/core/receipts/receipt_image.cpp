/*
 * Renders escpos receipt bytes to an image through the fake printer's decoder and preview. It
 * saves such images as test screenshots by showing them in a label sized to the image.
 */
#include "receipt_image.h"
#include "support/screenshot.h"
#include "tools/fakeprinter/escpos_decoder.h"
#include "tools/fakeprinter/receipt_preview.h"

#include <QLabel>
#include <QPixmap>

namespace testsupport {

QImage renderReceipt(const QByteArray& bytes) {
    const escpos::Document receipt =
        escpos::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return fakeprinter::ReceiptPreview(receipt).image();
}

QString saveReceiptImage(const QImage& image, const QString& name) {
    QLabel view;
    view.setPixmap(QPixmap::fromImage(image));
    view.resize(image.size());
    return saveScreenshot(&view, name);
}

} // namespace testsupport
