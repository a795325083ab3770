/*
 * Saves each finished print job as a numbered pair of files: the bytes are decoded, drawn by
 * ReceiptPreview, and written as recibo_NNN.txt holding the preview text in UTF-8 and
 * recibo_NNN.png holding its picture.
 */
#include "tools/fakeprinter/receipt_folder.h"

#include "tools/fakeprinter/escpos_decoder.h"
#include "tools/fakeprinter/receipt_preview.h"

#include <QFile>

#include <cstdio>
#include <stdexcept>

namespace fakeprinter {

ReceiptFolder::ReceiptFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::filesystem::create_directories(m_folder);
}

std::filesystem::path ReceiptFolder::write(const std::string& bytes) {
    char name[32];
    // The counter rises before anything is written, so a failed job still uses its number; the
    // first gives recibo_001, and past 999 the name grows wider.
    std::snprintf(name, sizeof name, "recibo_%03d", ++m_written);
    const escpos::Document receipt = escpos::decode(bytes);
    const ReceiptPreview preview(receipt);
    const std::filesystem::path picture = m_folder / (std::string(name) + ".png");
    QFile text(QString::fromStdString((m_folder / (std::string(name) + ".txt")).string()));
    // Any of the three failures throws naming the picture's path, even when the text file failed;
    // when only the picture fails, the text file is already written.
    if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate) || text.write(preview.text().toUtf8()) < 0 ||
        !preview.image().save(QString::fromStdString(picture.string())))
        throw std::runtime_error("cannot write " + picture.string());
    return picture;
}

} // namespace fakeprinter
