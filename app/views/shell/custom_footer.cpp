/*
 * Builds the footer as one row of plain-text labels separated by "|" pieces and pushed to the
 * right by a leading stretch. It fills operator, unit, network and clock once at construction and
 * then every second through the Scheduler. The operator name is read from StorageService and the
 * unit from a short-lived ApplicationController. text() joins the non-empty texts of the
 * direct-child labels.
 */
#include "app/views/shell/custom_footer.h"

#include "app/widgets/elided_label.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/vector_icon.h"
#include "core/controllers/application_controller.h"
#include "core/runtime/clock.h"
#include "core/runtime/scheduler.h"
#include "core/session/storage_service.h"

#include <QHBoxLayout>
#include <QLabel>

namespace shell {
namespace {

// The template lets the same helper make the ElidedLabel fields. Plain text keeps names from being
// read as rich text.
template <class Label = QLabel> Label* footerLabel(QHBoxLayout* row, const QString& text = {}) {
    auto* label = new Label;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    row->addWidget(label);
    return label;
}

// Widest the operator label is guaranteed to stay when the row runs short of room.
constexpr int kOperatorKeptWidth = 220;

// A separator is 10 pixels, a "|" label, then 10 pixels more; the row itself has no spacing.
void addSeparator(QHBoxLayout* row) {
    row->addSpacing(10);
    footerLabel(row, QStringLiteral("|"));
    row->addSpacing(10);
}

} // namespace

CustomFooter::CustomFooter(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("customFooter"));
    // Without this attribute the stylesheet's background would not be painted for this widget.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customFooter { background: #02154B; }"
                                 "#customFooter QLabel { color: #F6F6F7; font-size: 14px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(0);
    row->addStretch();
    addSeparator(row);
    m_operator = footerLabel<widgets::ElidedLabel>(row);
    m_operator->setObjectName(QStringLiteral("footerOperator"));
    addSeparator(row);
    m_unit = footerLabel<widgets::ElidedLabel>(row);
    m_unit->setObjectName(QStringLiteral("footerUnit"));
    addSeparator(row);
    m_networkIcon = footerLabel(row);
    row->addSpacing(5);
    m_network = footerLabel(row);
    addSeparator(row);
    footerLabel(row, QString::fromUtf8(kVersionText));
    addSeparator(row);
    m_clock = footerLabel(row);
    m_clock->setObjectName(QStringLiteral("footerClock"));

    redraw();
    runtime::Scheduler::instance().every(std::chrono::seconds(1), this, [this] { redraw(); });
}

void CustomFooter::redraw() {
    const std::optional<QString> operatorName =
        StorageService::storage().read(QString(StorageService::kOperatorName)).text();
    const QString unitName = ApplicationController().unitName();
    m_operator->setText(QStringLiteral("Usuário: ") + operatorName.value_or(QString()));
    m_operator->setToolTip(widgets::plainToolTip(operatorName.value_or(QString())));
    // The unit name gives way first; only a very long operator name is cut too.
    m_operator->setMinimumWidth(qMin(m_operator->sizeHint().width(), kOperatorKeptWidth));
    m_unit->setText(QStringLiteral("Unidade: ") + unitName);
    m_unit->setToolTip(widgets::plainToolTip(unitName));
    const widgets::IconName icon = m_isConnectedToWifi ? widgets::IconName::Wifi : widgets::IconName::WifiOff;
    m_networkIcon->setPixmap(widgets::vectorIcon(icon, Qt::white, 18).pixmap(18, 18));
    m_network->setText(m_isConnectedToWifi ? QStringLiteral("Online") : QStringLiteral("Ofline"));
    // The format shows minutes, so the per-second redraw changes the clock text once a minute.
    m_clock->setText(runtime::Clock::instance().now().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

QString CustomFooter::text() const {
    QStringList parts;
    // The icon label holds a pixmap and no text, so it is skipped; the "|" separators and the
    // version text are included.
    for (const QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (!label->text().isEmpty())
            parts.append(label->text());
    return parts.join(QLatin1Char(' '));
}

} // namespace shell
