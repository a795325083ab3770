#pragma once

#include "core/backend/latest_request.h"
#include "core/records/customer.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace customer {

// What the customer page shows.
struct CustomerShowState {
    QString search;          // the search field's text
    QList<Customer> results; // the answer to the latest search; kept while the text is short
    QString failure;         // why the latest search failed; empty when it did not
};

// The home page's body 2: customers searched by part of their name, e-mail, telephone or CPF.
// A text of at least 2 characters asks the backend at every change; only the answer to the
// latest search is shown (an older answer arriving last is dropped) and a failed one says why,
// with a retry, over the results as they were. An empty field shows the prompt, a search with nothing found
// "Nenhum resultado encontrado", else one card per customer. "Novo Cliente" and a card's "Editar Cliente"
// open the customer form; a card's name opens the customer's detail. Nothing is searched again when the form
// closes.
class CustomerShow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerShow)

public:
    static constexpr int kShortestSearch = 2;
    static inline const QString kPrompt = QStringLiteral(
        "Digite o Nome Completo, email, telefone ou CPF (sem pontuação) do(a) cliente para pesquisar");
    static inline const QString kNothingFound = QStringLiteral("Nenhum resultado encontrado");

    explicit CustomerShow(QWidget* parent = nullptr);

    const CustomerShowState& state() const { return m_state; }

private:
    void searchCustomers(const QString& text);
    void refresh();

    CustomerShowState m_state;
    LatestRequest m_customersRequest;
    QLineEdit* m_search;
    QWidget* m_content;
    QVBoxLayout* m_contentLayout;
};

} // namespace customer
