/*
 * Builds the row of links above the sale: three links that only re-emit their clicks as
 * professionalTapped, customerTapped and positionTapped, separators between them, and a slot that
 * shows either the INSERIR CÓDIGO link or the last scanned code. display() switches that slot, and
 * the constructor calls it with no code so the bar starts with the link.
 */
#include "app/views/sales/link_bar.h"

#include "app/widgets/elided_label.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace sales {
namespace {

QPushButton* link(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Small enough that the four links and a scanned code of 13 digits share an 800 wide window;
    // a longer code is cut with "…".
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 13px; font-weight: 600;"
                                         " border: none; padding: 6px 4px; }")
                              .arg(widgets::Theme::primary().name()));
    return button;
}

// A vertical bar between links, padded by 2 pixels on each side.
QLabel* separator() {
    auto* bar = widgets::plainLabel(QStringLiteral("|"));
    bar->setStyleSheet(QStringLiteral("padding: 0 2px;"));
    return bar;
}

} // namespace

LinkBar::LinkBar(QWidget* parent)
    : QWidget(parent), m_barcodeArea(new QWidget),
      m_insertCode(link(QStringLiteral("INSERIR CÓDIGO"), QStringLiteral("insertCodeButton"))),
      m_code(new widgets::ElidedLabel) {
    setObjectName(QStringLiteral("linkBar"));
    QPushButton* professional =
        link(QStringLiteral("ALTERAR PROFISSIONAL"), QStringLiteral("changeProfessionalLink"));
    QPushButton* customer = link(QStringLiteral("ALTERAR CLIENTE"), QStringLiteral("changeCustomerLink"));
    QPushButton* position = link(QStringLiteral("POSIÇÃO DO CAIXA"), QStringLiteral("cashierPositionLink"));
    connect(professional, &QPushButton::clicked, this, &LinkBar::professionalTapped);
    connect(customer, &QPushButton::clicked, this, &LinkBar::customerTapped);
    connect(position, &QPushButton::clicked, this, &LinkBar::positionTapped);
    connect(m_insertCode, &QPushButton::clicked, this, &LinkBar::insertCodeTapped);

    m_code->setObjectName(QStringLiteral("scannedCode"));
    QFont codeFont;
    codeFont.setPixelSize(20);
    m_code->setFont(codeFont);
    // The insert link and the code label share one container, so whichever of the two is visible
    // takes the same place in the row.
    auto* area = new QHBoxLayout(m_barcodeArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(m_insertCode);
    area->addWidget(m_code);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    // No spacing: the separators' padding alone keeps the links apart.
    row->setSpacing(0);
    row->addWidget(professional);
    row->addWidget(separator());
    row->addWidget(customer);
    row->addWidget(separator());
    row->addWidget(position);
    row->addWidget(separator());
    row->addWidget(m_barcodeArea);
    // Trailing stretch keeps the links packed at the left.
    row->addStretch();
    display(std::nullopt);
}

void LinkBar::display(const std::optional<QString>& scannedCode) {
    // Exactly one of the two is visible: the link when no code is given, the label otherwise; an
    // empty code still counts as given and shows "CÓDIGO: " alone.
    m_insertCode->setVisible(!scannedCode);
    m_code->setVisible(scannedCode.has_value());
    // Without a code the hidden label keeps its previous text.
    if (scannedCode)
        m_code->setText(QStringLiteral("CÓDIGO: ") + *scannedCode);
}

} // namespace sales
