/*
 * Builds the wait card: a bold line whose text setText replaces as the wait changes, and a fixed,
 * smaller grey line under it saying when the window will respond again. Both lines are centred,
 * and the card stays between 320 and 520 pixels wide.
 */
#include "app/widgets/wait_dialog.h"

#include "app/widgets/message_label.h"

#include <QVBoxLayout>

namespace widgets {
namespace {

const QString kFrozen = QStringLiteral("A janela volta a responder quando a espera terminar.");

} // namespace

WaitDialog::WaitDialog(QWidget* parent) : DialogCard(parent) {
    setObjectName(QStringLiteral("waitDialog"));
    setMinimumWidth(320);
    setMaximumWidth(520);
    // Starts empty, so the card shows no wait text until setText is called.
    m_text = new MessageLabel(QString(), widestText());
    m_text->setObjectName(QStringLiteral("waitText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    auto* frozen = new MessageLabel(kFrozen, widestText());
    frozen->setObjectName(QStringLiteral("waitFrozen"));
    frozen->setAlignment(Qt::AlignCenter);
    frozen->setStyleSheet(QStringLiteral("font-size: 13px; color: #5A6770;"));
    cardLayout()->addWidget(m_text);
    cardLayout()->addWidget(frozen);
}

void WaitDialog::setText(const QString& text) {
    m_text->setText(text);
}

} // namespace widgets
