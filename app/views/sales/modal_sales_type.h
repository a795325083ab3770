#pragma once

#include "app/views/sales/picker_dialog.h"
#include "core/backend/latest_request.h"
#include "core/records/customer.h"

#include <QList>

#include <functional>
#include <optional>

class QScrollArea;

namespace sales {

// What the customer picker shows; ModalSalesType::refresh() draws it.
struct ModalSalesTypeState {
    QString searchText;
    QList<Customer> customers; // the answer to the latest search
    QString failure;           // why the latest search failed; empty when it did not
};

// The customer picker of a sale (and of an appointment): a search over the company's customers by
// name, e-mail, phone or CPF, each found customer a row with its document, e-mail and phone
// (those it has) and "Editar Cliente".
//
// Contract:
// - searching starts at 2 characters, on every change of the field, with the text as typed; with
//   fewer, nothing is asked and the rows found before stay; an empty field shows the prompt, a
//   search without rows "Nenhum resultado encontrado";
// - only the answer to the latest search is shown: an older answer that arrives later is dropped;
//   a failed search says why, with a retry, over the rows as they were;
// - a tap on a row hands back the customer's id and short name ("" when it has none); "Remover
//   Cliente" hands back no id and "VENDA BALCÃO", the counter sale; either closes the picker, and
//   the callback runs at most once, just before;
// - "Editar Cliente" and "Novo Cliente" open the customer form over the picker, which stays as it
//   is (a saved change shows at the next search);
// - "Fechar", a click beside it or Escape close it without calling back.
class ModalSalesType final : public PickerDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalSalesType)

public:
    static inline const QString kCounterSale = QStringLiteral("VENDA BALCÃO");

    // `id` absent: the counter sale.
    using OnSelected = std::function<void(std::optional<qint64> id, const QString& name)>;

    explicit ModalSalesType(OnSelected onSelected, QWidget* parent = nullptr);

    // Shows a new picker over everything on screen, its search field focused.
    static void show(OnSelected onSelected);

    const ModalSalesTypeState& state() const { return m_state; }
    // Draws the state.
    void refresh();

    QSize sizeHint() const override;

private:
    void searchCustomers(const QString& text);
    QWidget* buildContent();
    QWidget* customerRow(int index);
    void select(std::optional<qint64> id, const QString& name);

    ModalSalesTypeState m_state;
    OnSelected m_onSelected;
    LatestRequest m_searchRequest;
    QScrollArea* m_results;
};

} // namespace sales
