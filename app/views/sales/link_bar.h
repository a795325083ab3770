#pragma once

#include <QWidget>

#include <optional>

class QPushButton;

namespace widgets {
class ElidedLabel;
}

namespace sales {

// The links at the bottom of the sale screen: "ALTERAR PROFISSIONAL" | "ALTERAR CLIENTE" |
// "POSIÇÃO DO CAIXA" | the barcode area, which holds "INSERIR CÓDIGO" or, while a scanned
// code is shown, "CÓDIGO: " and the code.
class LinkBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkBar)

public:
    explicit LinkBar(QWidget* parent = nullptr);

    void display(const std::optional<QString>& scannedCode);
    // The part of the bar where codes are scanned.
    QWidget* barcodeArea() const { return m_barcodeArea; }

signals:
    void professionalTapped();
    void customerTapped();
    void positionTapped();
    void insertCodeTapped();

private:
    QWidget* m_barcodeArea;
    QPushButton* m_insertCode;
    widgets::ElidedLabel* m_code;
};

} // namespace sales
