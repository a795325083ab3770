#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/company.h"

namespace shell {

// "SELECIONE A EMPRESA": one button per company; a click stores the choice, starts the company
// change and closes the dialog at once.
class CompanySelectionDialog final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanySelectionDialog)

public:
    explicit CompanySelectionDialog(const QList<Company>& companies, QWidget* parent = nullptr);

    // Shows the dialog over the current page; a click outside closes it with nothing chosen.
    static void show(const QList<Company>& companies);

signals:
    void closeRequested();

private:
    void choose(qint64 companyId);
};

} // namespace shell
