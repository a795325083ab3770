#pragma once

#include "app/views/customer/customer_form_state.h"
#include "app/widgets/dialog_card.h"
#include "app/widgets/failed_loads.h"
#include "core/backend/latest_request.h"
#include "core/records/customer.h"

#include <optional>
#include <vector>

class CostomerController;
class QLabel;
class QLineEdit;

namespace customer {

class ChoiceBox;
class FormField;

// "NOVO CLIENTE" or, given a customer, "EDITAR CLIENTE": the form in which a customer is
// registered or edited. Opening it loads the states and the channels (and, for a customer with a
// state, that state's cities). The document takes the CPF pattern for a person ("Pessoa Física")
// and the CNPJ pattern otherwise; the birth date, the phone and the postal code have their own
// patterns (see widgets::ProgressiveMask). Changing the person type empties the document.
//
// "Buscar CEP", or Enter in the postal code, looks the code up and fills, in this order, the
// address and neighbourhood, the state whose code the answer names (then loads its cities), the
// country "Brasil" and the city to match: the first city of the loaded list whose name equals the
// answer's city without regard to case and accents (none matching empties the city). A step that
// cannot be done (the lookup failed or knows no such code, a text is missing, no loaded state has
// that code) ends the lookup there; what the steps before it filled stays. That city name stays
// in force: a state chosen by hand later is matched against it too. Only the cities of the latest
// load are kept, whichever answer comes last.
//
// "Enviar" refuses an empty name, document, e-mail or phone ("Digite algo" under each) and a
// house number that is not a whole number, and then sends nothing. Otherwise it hands the values
// to the customer controller (a new customer, or an update of this one by its id), which shows
// how it went, and the form closes at once. "Fechar", a click beside it or Escape close it and
// send nothing. The opener is not told. A list or a lookup that fails says why above the fields,
// with a retry of what failed.
class MyDialog final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyDialog)

public:
    explicit MyDialog(std::optional<Customer> customer, QWidget* parent = nullptr);

    // Shows a new form over everything on screen.
    static void show(std::optional<Customer> customer);

    const CustomerFormState& state() const { return m_state; }
    // Draws the state.
    void refresh();

    QSize sizeHint() const override;

signals:
    void closeRequested();

private:
    struct TextBinding {
        QLineEdit* field;
        QString CustomerFormState::*value;
        bool masked;
    };

    QLineEdit* textField(const QString& objectName, QString CustomerFormState::*value, bool masked = false);
    FormField* addTextField(const QString& caption, QLineEdit* field);
    QWidget* buildRows();

    void fetchStates();
    void fetchChannels();
    void fetchCity(qint64 stateId);
    void buscarCep();
    void applyCepAnswer(const Json& answer);
    void choosePersonType(const QString& value);
    void chooseState(const QString& value);
    void submit();
    void drawChoices();
    void drawErrors();

    CustomerFormState m_state;
    CostomerController* m_controller;
    std::vector<TextBinding> m_bindings;
    std::vector<FormField*> m_fields;
    LatestRequest m_cityRequest;
    widgets::FailureNotice* m_failureNotice;
    widgets::FailedLoads m_failedLoads;

    ChoiceBox* m_personType = nullptr;
    ChoiceBox* m_channel = nullptr;
    ChoiceBox* m_city = nullptr;
    ChoiceBox* m_stateChoice = nullptr;
    ChoiceBox* m_country = nullptr;
    FormField* m_nameField = nullptr;
    FormField* m_documentField = nullptr;
    FormField* m_birthdateField = nullptr;
};

} // namespace customer
