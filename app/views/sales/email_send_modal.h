#pragma once

#include "app/widgets/field_dialog.h"

class SalesController;

namespace sales {

// "NFE VIA EMAIL": asks the address a sale's fiscal document is e-mailed to. The suffix buttons
// (the mail domains of the settings) append their domain to what is typed. "CONFIRMAR" or Enter
// with an empty field says "Por favor, insira um e-mail válido" and stays; with any other text it
// has the backend send the document and closes at once; the outcome is shown afterwards.
// "FECHAR", a click beside it or Escape close it without sending.
class EmailSendModal final : public widgets::FieldDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmailSendModal)

public:
    explicit EmailSendModal(qint64 saleId, QWidget* parent = nullptr);

    // Shows a new dialog over everything.
    static void show(qint64 saleId);

protected:
    void confirm() override;

private:
    void updateEmail(const QString& suffix);

    qint64 m_saleId;
    SalesController* m_salesController;
};

} // namespace sales
