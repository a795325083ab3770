/*
 * Builds the customer form as rows of captioned controls and keeps the form's values in one
 * CustomerFormState, which the user's edits and the backend's answers write into. Each text
 * field's textChanged handler, and each ChoiceBox's chosen handler, copies the new value into
 * m_state. refresh writes the state back into the widgets. The loads of states, channels and
 * cities and the postal-code lookup store their answers in m_state, report to m_failedLoads with a
 * retry, and call refresh. buildRows must run before the first refresh, because refresh walks the
 * bindings, fields and choice boxes it creates.
 */
#include "app/views/customer/my_dialog.h"

#include "app/navigator.h"
#include "app/views/customer/choice_box.h"
#include "app/views/customer/form_field.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/progressive_mask.h"
#include "app/widgets/theme.h"
#include "core/backend/search_cep.h"
#include "core/controllers/business_controllers.h"
#include "core/text/folded_text.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace customer {
namespace {

// kWidth is the fixed width sizeHint reports; kGap spaces both the rows and the fields within a
// row.
constexpr int kWidth = 1200;
constexpr int kGap = 16;
const QColor kSubmitColour(0x11, 0x1F, 0x99);

// Each option is a label and the value stored in m_state.personType; the values are the state's
// own constants, so isPerson can test them.
QList<ChoiceBox::Option> personTypeOptions() {
    return {{QStringLiteral("Pessoa Física"), CustomerFormState::kContact},
            {QStringLiteral("Pessoa Jurídica"), CustomerFormState::kCompany}};
}

QList<ChoiceBox::Option> countryOptions() {
    // The blank first option lets the box show "no country"; Brasil is both its label and its
    // value.
    return {{QString(), QString()}, {CustomerFormState::kBrazil, CustomerFormState::kBrazil}};
}

template <class Record, class Label>
QList<ChoiceBox::Option> idOptions(const QList<Record>& records, Label label) {
    QList<ChoiceBox::Option> options;
    for (const Record& record : records)
        options.append(
            {label(record).value_or(QString()), record.id ? QString::number(*record.id) : QString()});
    return options;
}

QHBoxLayout* row() {
    // One horizontal line of the form, spaced like the rows.
    auto* line = new QHBoxLayout;
    line->setSpacing(kGap);
    return line;
}

// The texts a postal-code answer must carry; a missing one ends the lookup.
std::optional<QString> answerText(const Json& answer, const char* key) {
    const auto found = answer.find(key);
    // A key that is present but not a string, such as null, counts as missing.
    if (found == answer.end() || !found->is_string()) {
        qWarning().noquote() << "Postal-code answer without" << key;
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

} // namespace

// m_failedLoads is built from m_failureNotice, so the notice must be created first. The
// initialisers follow the header's declaration order, where m_failureNotice comes before
// m_failedLoads.
MyDialog::MyDialog(std::optional<Customer> customer, QWidget* parent)
    : DialogCard(parent),
      m_state(customer ? CustomerFormState::fromCustomer(*customer) : CustomerFormState()),
      m_controller(new CostomerController(this)),
      m_failureNotice(new widgets::FailureNotice(QStringLiteral("customerFormFailure"))),
      m_failedLoads(m_failureNotice) {
    setObjectName(QStringLiteral("customerForm"));
    auto* title =
        widgets::dialogTitle(customer ? QStringLiteral("EDITAR CLIENTE") : QStringLiteral("NOVO CLIENTE"));
    title->setObjectName(QStringLiteral("customerFormTitle"));
    cardLayout()->setSpacing(kGap);
    cardLayout()->addWidget(title);
    cardLayout()->addWidget(m_failureNotice);
    // buildRows creates every control, binding and field that refresh and drawErrors rely on.
    cardLayout()->addWidget(buildRows());

    QPushButton* close = widgets::filledButton(QStringLiteral("Fechar"), QStringLiteral("closeButton"),
                                               widgets::Theme::disabled());
    QPushButton* send =
        widgets::filledButton(QStringLiteral("Enviar"), QStringLiteral("submitButton"), kSubmitColour);
    connect(close, &QPushButton::clicked, this, &MyDialog::closeRequested);
    connect(send, &QPushButton::clicked, this, &MyDialog::submit);
    auto* buttons = row();
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(send);
    cardLayout()->addLayout(buttons);

    // Pushes the starting state, for example an edited customer's values, into the new fields.
    refresh();
    fetchStates();
    fetchChannels();
    // toLongLong gives 0 for empty or non-numeric text, so a form without a state loads no cities.
    if (const qint64 stateId = m_state.state.toLongLong(); stateId != 0)
        fetchCity(stateId);
}

void MyDialog::show(std::optional<Customer> customer) {
    routes::Navigator::instance().showClosable(new MyDialog(std::move(customer)), true);
}

QSize MyDialog::sizeHint() const {
    return {kWidth, DialogCard::sizeHint().height()};
}

// Registers the field in m_bindings so refresh can write it. The lambda keeps m_state current on
// every edit, so submit never reads the widgets. masked sends refresh's writes through
// ProgressiveMask::setTextAsIs.
QLineEdit* MyDialog::textField(const QString& objectName, QString CustomerFormState::*value, bool masked) {
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setMinimumHeight(36);
    field->setTextMargins(6, 0, 6, 0);
    m_bindings.push_back({field, value, masked});
    connect(field, &QLineEdit::textChanged, this,
            [this, value](const QString& text) { m_state.*value = text; });
    return field;
}

FormField* MyDialog::addTextField(const QString& caption, QLineEdit* field) {
    // Only fields wrapped here enter m_fields, which drawErrors walks. The choice boxes, wrapped
    // directly with new FormField, never show a message.
    auto* wrapped = new FormField(caption, field);
    m_fields.push_back(wrapped);
    return wrapped;
}

QWidget* MyDialog::buildRows() {
    using S = CustomerFormState;
    m_personType = new ChoiceBox(QStringLiteral("personTypeField"), QStringLiteral("Tipo de pessoa"));
    m_channel = new ChoiceBox(QStringLiteral("channelField"), QStringLiteral("Como nos conheceu"));
    m_city = new ChoiceBox(QStringLiteral("cityField"), QStringLiteral("Cidade"));
    m_stateChoice = new ChoiceBox(QStringLiteral("stateField"), QStringLiteral("Estado"));
    m_country = new ChoiceBox(QStringLiteral("countryField"), QStringLiteral("País"));
    connect(m_personType, &ChoiceBox::chosen, this, &MyDialog::choosePersonType);
    connect(m_channel, &ChoiceBox::chosen, this, [this](const QString& value) { m_state.channel = value; });
    connect(m_city, &ChoiceBox::chosen, this, [this](const QString& value) { m_state.city = value; });
    connect(m_country, &ChoiceBox::chosen, this, [this](const QString& value) { m_state.country = value; });
    connect(m_stateChoice, &ChoiceBox::chosen, this, &MyDialog::chooseState);

    QLineEdit* document = textField(S::kDocumentField, &S::document, true);
    // The mask receives a function, not a fixed pattern, so the CPF or CNPJ pattern follows the
    // current person type in m_state.
    widgets::ProgressiveMask::install(document, [this]() -> const widgets::ProgressiveMask& {
        return m_state.isPerson() ? widgets::ProgressiveMask::cpf() : widgets::ProgressiveMask::cnpj();
    });
    QLineEdit* birthdate = textField(QStringLiteral("birthdateField"), &S::birthdate, true);
    widgets::ProgressiveMask::install(birthdate, widgets::ProgressiveMask::date());
    QLineEdit* phone = textField(S::kPhoneField, &S::phone, true);
    widgets::ProgressiveMask::install(phone, widgets::ProgressiveMask::phone());
    QLineEdit* cep = textField(QStringLiteral("cepField"), &S::cep, true);
    widgets::ProgressiveMask::install(cep, widgets::ProgressiveMask::cep());
    // Enter in the postal code runs the same lookup as the "Buscar CEP" button.
    connect(cep, &QLineEdit::returnPressed, this, &MyDialog::buscarCep);
    QLineEdit* number = textField(S::kNumberField, &S::number);
    // Accepts only digits, or nothing. Signs, spaces and decimals are refused as they are typed.
    number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), number));
    for (QLineEdit* numeric : {document, birthdate, phone, cep, number})
        numeric->setInputMethodHints(Qt::ImhDigitsOnly);

    // These captions are the company ones; refresh replaces them according to the person type.
    m_nameField = addTextField(QStringLiteral("Nome Fantasia"), textField(S::kNameField, &S::name));
    m_documentField = addTextField(QStringLiteral("CNPJ"), document);
    m_birthdateField = addTextField(QStringLiteral("Data de Nascimento"), birthdate);
    QPushButton* searchCep = widgets::filledButton(
        QStringLiteral("Buscar CEP"), QStringLiteral("searchCepButton"), widgets::Theme::primary());
    connect(searchCep, &QPushButton::clicked, this, &MyDialog::buscarCep);

    // The button's FormField has a single-space caption, so the button sits below a caption line
    // like its neighbours.
    const std::vector<std::vector<QWidget*>> rows = {
        {new FormField(QStringLiteral("Tipo de pessoa"), m_personType), m_nameField,
         new FormField(QStringLiteral("Como nos conheceu"), m_channel), m_documentField},
        {m_birthdateField, addTextField(QStringLiteral("Email"), textField(S::kEmailField, &S::email)),
         addTextField(QStringLiteral("Telefone"), phone)},
        {addTextField(QStringLiteral("CEP"), cep), new FormField(QStringLiteral(" "), searchCep),
         addTextField(QStringLiteral("Endereço"), textField(QStringLiteral("addressField"), &S::address)),
         addTextField(QStringLiteral("Numero"), number),
         addTextField(QStringLiteral("Complemento"),
                      textField(QStringLiteral("complementField"), &S::complement))},
        {addTextField(QStringLiteral("Bairro"),
                      textField(QStringLiteral("neighborhoodField"), &S::neighborhood)),
         new FormField(QStringLiteral("Cidade"), m_city),
         new FormField(QStringLiteral("Estado"), m_stateChoice),
         new FormField(QStringLiteral("País"), m_country)}};
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    for (const std::vector<QWidget*>& fields : rows) {
        QHBoxLayout* line = row();
        // Fields share the row; a message under one of them does not move the others.
        for (QWidget* field : fields)
            line->addWidget(field, field->findChild<QPushButton*>() ? 0 : 1, Qt::AlignTop);
        layout->addLayout(line);
    }
    return content;
}

void MyDialog::refresh() {
    for (const TextBinding& binding : m_bindings) {
        const QString& value = m_state.*binding.value;
        // A field already showing the value is left alone. Rewriting it would reset its cursor and
        // fire textChanged again.
        if (binding.field->text() == value)
            continue;
        if (binding.masked)
            widgets::ProgressiveMask::setTextAsIs(binding.field, value);
        else
            binding.field->setText(value);
    }
    const bool person = m_state.isPerson();
    m_nameField->setCaption(person ? QStringLiteral("Nome completo") : QStringLiteral("Nome Fantasia"));
    m_documentField->setCaption(person ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    // The birth date applies only to a person; a company hides the field.
    m_birthdateField->setVisible(person);
    drawChoices();
    drawErrors();
}

void MyDialog::drawChoices() {
    // Every refresh rebuilds each box's options from the loaded lists and marks the value held in
    // m_state.
    m_personType->display(personTypeOptions(), m_state.personType);
    m_channel->display(idOptions(m_state.channels, [](const Channel& c) { return c.name; }), m_state.channel);
    m_city->display(idOptions(m_state.cities, [](const City& c) { return c.name; }), m_state.city);
    m_stateChoice->display(idOptions(m_state.states, [](const Statie& s) { return s.full_name; }),
                           m_state.state);
    m_country->display(countryOptions(), m_state.country);
}

void MyDialog::drawErrors() {
    // Messages are looked up by the control's object name. An absent key yields an empty QString,
    // which hides that field's message.
    for (FormField* field : m_fields)
        field->setError(m_state.errors.value(field->control()->objectName()));
}

void MyDialog::fetchStates() {
    ApiService::getState().then(this, [this](const ApiResult<QList<Statie>>& answer) {
        // note receives every answer, successful or not, with a retry that repeats this same load.
        m_failedLoads.note(answer, QStringLiteral("os estados"), [this] { fetchStates(); });
        if (!answer.ok())
            return;
        m_state.states = answer.value();
        refresh();
    });
}

void MyDialog::fetchChannels() {
    ApiService::getChannels().then(this, [this](const ApiResult<QList<Channel>>& answer) {
        m_failedLoads.note(answer, QStringLiteral("os canais"), [this] { fetchChannels(); });
        if (!answer.ok())
            return;
        m_state.channels = answer.value();
        refresh();
    });
}

void MyDialog::fetchCity(qint64 stateId) {
    // The request goes through m_cityRequest, so an answer for an earlier state is not applied.
    m_cityRequest.then<QList<City>>(
        ApiService::getCity(stateId), this, [this, stateId](const ApiResult<QList<City>>& answer) {
            m_failedLoads.note(answer, QStringLiteral("as cidades"), [this, stateId] { fetchCity(stateId); });
            if (!answer.ok())
                return;
            m_state.cities = answer.value();
            // A city name left by a postal-code lookup picks the city. For example, "Sao Paulo"
            // matches a loaded "São Paulo" once both are folded. The first match's id is used; no
            // match, or a match without an id, empties the city.
            if (!m_state.cityName.isEmpty()) {
                const QString wanted = foldedText(m_state.cityName);
                m_state.filteredCity.clear();
                for (const City& city : m_state.cities)
                    if (foldedText(city.name.value_or(QString())) == wanted)
                        m_state.filteredCity.append(city);
                const std::optional<qint64> id =
                    m_state.filteredCity.isEmpty() ? std::nullopt : m_state.filteredCity.front().id;
                m_state.city = id ? QString::number(*id) : QString();
            }
            refresh();
        });
}

void MyDialog::buscarCep() {
    // An empty postal code sends no request.
    if (m_state.cep.isEmpty())
        return;
    SearchCep::buscarCep(m_state.cep).then(this, [this](const ApiResult<Json>& answer) {
        m_failedLoads.note(answer, QStringLiteral("o endereço do CEP"), [this] { buscarCep(); });
        if (!answer.ok())
            return;
        // A code the service does not know has had its notice shown already.
        if (answer.value().is_object())
            applyCepAnswer(answer.value());
        refresh();
    });
}

void MyDialog::applyCepAnswer(const Json& answer) {
    // The steps run in a fixed order, and each missing text returns at once. What the earlier
    // steps assigned stays in m_state.
    const std::optional<QString> street = answerText(answer, "logradouro");
    if (!street)
        return;
    m_state.address = *street;
    const std::optional<QString> district = answerText(answer, "bairro");
    if (!district)
        return;
    m_state.neighborhood = *district;
    const std::optional<QString> uf = answerText(answer, "uf");
    if (!uf)
        return;
    m_state.matchedStates.clear();
    // The answer's "uf" must equal a loaded state's short_name exactly. With the states not yet
    // loaded, nothing matches.
    for (const Statie& state : m_state.states)
        if (state.short_name == *uf)
            m_state.matchedStates.append(state);
    if (m_state.matchedStates.isEmpty() || !m_state.matchedStates.front().id) {
        qWarning().noquote() << "No loaded state has the code" << *uf;
        return;
    }
    const qint64 stateId = *m_state.matchedStates.front().id;
    m_state.state = QString::number(stateId);
    // The city load uses the state id just set. The city name is matched once that load answers.
    fetchCity(stateId);
    m_state.country = CustomerFormState::kBrazil;
    // A missing city name does not end the lookup; the previous cityName stays in force.
    if (const std::optional<QString> city = answerText(answer, "localidade"))
        m_state.cityName = *city;
}

void MyDialog::choosePersonType(const QString& value) {
    m_state.personType = value;
    // The document's pattern changes with the type.
    m_state.document.clear();
    refresh();
}

void MyDialog::chooseState(const QString& value) {
    m_state.state = value;
    // A manual state choice also reloads the cities, and any cityName from an earlier lookup still
    // picks among them.
    fetchCity(value.toLongLong());
    refresh();
}

void MyDialog::submit() {
    const bool valid = m_state.validate();
    // Messages are redrawn even when the form is valid, so messages from an earlier refused
    // attempt disappear.
    drawErrors();
    if (!valid)
        return;
    // A state holding a customer id updates that customer; otherwise a new one is created.
    if (const std::optional<qint64> id = m_state.customerId())
        m_controller->updateCustomer(*id, m_state.values());
    else
        m_controller->create(m_state.values());
    // The dialog closes right after handing the values over, without waiting for the controller's
    // outcome.
    emit closeRequested();
}

} // namespace customer
