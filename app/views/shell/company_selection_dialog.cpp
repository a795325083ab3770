/*
 * Lays out one fixed-size button per company in a two-column grid under a title. Each button's
 * click passes that company's id to choose(), which starts the change through an
 * ApplicationController and emits closeRequested(). show() wires closeRequested() to close the
 * dialog in the Navigator.
 */
#include "app/views/shell/company_selection_dialog.h"

#include "app/navigator.h"
#include "app/widgets/plain_text.h"
#include "core/controllers/application_controller.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

constexpr int kColumns = 2;

} // namespace

CompanySelectionDialog::CompanySelectionDialog(const QList<Company>& companies, QWidget* parent)
    : DialogCard(parent) {
    setObjectName(QStringLiteral("companySelectionDialog"));
    auto* title = widgets::plainLabel(QStringLiteral("SELECIONE A EMPRESA"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));
    cardLayout()->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    // Company i goes to row i / 2, column i % 2; the third company, i = 2, lands at row 1, column
    // 0. An odd count leaves the last row with only its left cell.
    for (int i = 0; i < companies.size(); ++i) {
        const Company& company = companies[i];
        auto* button = new QPushButton(company.name.value_or(QString()));
        // A company without an id gets the name "companyButton0" and chooses id 0, so several such
        // companies share that name.
        button->setObjectName(QStringLiteral("companyButton%1").arg(company.id.value_or(0)));
        button->setFixedSize(260, 50);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("background: #00374B; color: white; font-size: 16px; border: none;"
                           " border-radius: 4px;"));
        // The id is copied into the lambda, which needs nothing from the companies list after the
        // constructor returns.
        const qint64 id = company.id.value_or(0);
        connect(button, &QPushButton::clicked, this, [this, id] { choose(id); });
        grid->addWidget(button, i / kColumns, i % kColumns);
    }
    cardLayout()->addLayout(grid);
}

void CompanySelectionDialog::show(const QList<Company>& companies) {
    auto* dialog = new CompanySelectionDialog(companies);
    routes::Navigator& navigator = routes::Navigator::instance();
    // Passing true lets a click outside close the dialog without calling choose().
    const auto id = navigator.showDialog(dialog, true);
    connect(dialog, &CompanySelectionDialog::closeRequested, &navigator,
            [&navigator, id] { navigator.closeDialog(id); });
}

void CompanySelectionDialog::choose(qint64 companyId) {
    // The controller outlives the dialog: the change goes on after the dialog closes.
    auto* controller = new ApplicationController(QCoreApplication::instance());
    controller->chooseCompany(companyId);
    emit closeRequested();
}

} // namespace shell
