/*
 * A booking dialog that keeps every choice in m_form and rebuilds its widgets from it in
 * refresh(). Each field's callback writes into m_form and then calls refresh, so the two lists are
 * filled and reselected from the form rather than read back from the widgets. The constructor
 * copies the edited appointment into the form, lays out the fields and buttons, refreshes once
 * with empty lists, and then asks the API for professionals and services. Each answer stores its
 * list and refreshes again. submit() checks the form against what the lists show, then creates or
 * updates through the controller and pops back to the first route.
 */
#include "app/views/appointments/appointment_new.h"

#include "app/navigator.h"
#include "app/views/appointments/filter_date.h"
#include "app/views/appointments/filter_duration.h"
#include "app/views/appointments/filter_time.h"
#include "app/views/sales/modal_sales_type.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/backend/api_service.h"
#include "core/controllers/appointment_time.h"
#include "core/controllers/business_controllers.h"
#include "core/controllers/schedule_professional.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace appointments {
namespace {

// Item data of each list's placeholder entry; idOf reads it as no id.
const QString kNone = QStringLiteral("none");
const QString kScheduled = QStringLiteral("SCHEDULED");
// Fixed dialog width in pixels.
constexpr int kWidth = 620;

QLabel* sectionLabel(const QString& text) {
    auto* label = widgets::plainLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px;"));
    return label;
}

// Error labels start hidden; refresh shows them only after a submit attempt.
QLabel* errorLabel(const QString& name, const QString& text) {
    auto* label = widgets::plainLabel(text);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(widgets::Theme::danger().name()));
    label->hide();
    return label;
}

QComboBox* choiceBox(const QString& name, const QString& hint) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setMinimumHeight(40);
    return box;
}

QLineEdit* readOnlyField(const QString& name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setMinimumHeight(40);
    return field;
}

// Reads an id back from an item's data string. "none", a non-number, or an index with no item
// (empty data, so the conversion fails) all give nullopt. For example, data "42" gives 42.
std::optional<qint64> idOf(const QComboBox* box, int index) {
    const QString value = box->itemData(index).toString();
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    return value != kNone && ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

QDateTime AppointmentForm::start() const {
    return AppointmentTime::wallClock(selectedDate, selectedTime);
}

QDateTime AppointmentForm::end() const {
    // The duration in minutes becomes seconds, e.g. 90 gives 5400. QDateTime carries the result
    // into the next day when it passes midnight.
    return start().addSecs(selectedDuration * 60);
}

AppointmentNew::AppointmentNew(const QDateTime& at, std::optional<AppoitmentModel> appointment,
                               QWidget* parent)
    : DialogCard(parent),
      m_failureNotice(new widgets::FailureNotice(QStringLiteral("appointmentFormFailure"))),
      m_failedLoads(m_failureNotice), m_controller(new AppointmentController(this)),
      m_customer(readOnlyField(QStringLiteral("customerField"))),
      m_professional(choiceBox(QStringLiteral("professionalField"), QStringLiteral("Profissional"))),
      m_professionalError(errorLabel(QStringLiteral("professionalError"),
                                     QStringLiteral("Por favor, selecione um profissional."))),
      m_service(choiceBox(QStringLiteral("serviceField"), QStringLiteral("Serviço"))),
      m_serviceError(
          errorLabel(QStringLiteral("serviceError"), QStringLiteral("Por favor, selecione um serviço."))),
      m_endTime(readOnlyField(QStringLiteral("endTimeField"))), m_note(new QPlainTextEdit) {
    setObjectName(QStringLiteral("appointmentNew"));
    setFixedWidth(kWidth);
    m_form.selectedDate = at.date();
    // Seconds and milliseconds are dropped, so the start is a whole minute like the time picker's.
    m_form.selectedTime = QTime(at.time().hour(), at.time().minute());
    if (appointment) {
        m_form.appointmentId = appointment->id;
        m_form.customer = appointment->customer_id;
        m_form.customerName = appointment->customer_name.value_or(QString());
        // Kept as text so refreshProfessionals can preselect it once the users arrive.
        m_form.professionalIdText =
            appointment->professional_id ? QString::number(*appointment->professional_id) : QString();
        m_form.professional = appointment->professional_id;
        m_form.service = appointment->service_id;
        m_form.note = appointment->note.value_or(QString());
        // If either stored time cannot be read, the default 30 minutes stays.
        const auto start = AppointmentTime::instant(appointment->started_at);
        const auto end = AppointmentTime::instant(appointment->ended_at);
        if (start && end)
            m_form.selectedDuration = static_cast<int>(start->secsTo(*end) / 60);
    }

    QLabel* title = widgets::dialogTitle(appointment ? QStringLiteral("Editar Agendamento")
                                                     : QStringLiteral("Novo Agendamento"));
    title->setObjectName(QStringLiteral("appointmentTitle"));
    cardLayout()->addWidget(title);
    cardLayout()->addWidget(m_failureNotice);
    cardLayout()->addWidget(buildFields(at));

    QPushButton* cancel = textButton(QStringLiteral("CANCELAR"), QStringLiteral("cancelAppointment"));
    QPushButton* submit =
        widgets::filledButton(appointment ? QStringLiteral("EDITAR") : QStringLiteral("CRIAR"),
                              QStringLiteral("submitAppointment"), widgets::Theme::primary());
    // Cancel only emits closeRequested; nothing is sent.
    connect(cancel, &QPushButton::clicked, this, &AppointmentNew::closeRequested);
    connect(submit, &QPushButton::clicked, this, &AppointmentNew::submit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(submit);
    cardLayout()->addLayout(buttons);

    // This first refresh runs before any list arrives, so both lists hold only their placeholders.
    // The end time still comes from the start and the default or stored duration.
    refresh();
    // Must follow the layout: each answer refreshes widgets that have to exist already.
    fetchLists();
}

QWidget* AppointmentNew::buildFields(const QDateTime& at) {
    // activated fires only on a user's choice, not on the setCurrentIndex calls in refresh, so
    // rebuilding the list does not call back here.
    connect(m_professional, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_form.professional = idOf(m_professional, index);
        // Kept in step with the id so later refreshes reselect this choice instead of an earlier
        // one.
        m_form.professionalIdText = m_form.professional ? QString::number(*m_form.professional) : QString();
        refresh();
    });
    connect(m_service, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_form.service = idOf(m_service, index);
        refresh();
    });
    m_customer->setPlaceholderText(QStringLiteral("Cliente"));
    auto* search = new QToolButton;
    search->setObjectName(QStringLiteral("customerSearchButton"));
    search->setToolTip(QStringLiteral("Pesquisar cliente"));
    search->setCursor(Qt::PointingHandCursor);
    search->setIcon(widgets::vectorIcon(widgets::IconName::Search, Qt::white));
    search->setIconSize(QSize(22, 22));
    search->setFixedSize(40, 40);
    search->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 4px; }")
                              .arg(widgets::Theme::primary().name()));
    // The picker may answer after the form went; the answer is then dropped.
    connect(search, &QToolButton::clicked, this, [form = QPointer<AppointmentNew>(this)] {
        sales::ModalSalesType::show([form](std::optional<qint64> id, const QString& name) {
            if (form)
                form->handleSelectedCustomer(id, name);
        });
    });
    auto* customerLine = new QHBoxLayout;
    customerLine->setSpacing(8);
    customerLine->addWidget(m_customer, 1);
    customerLine->addWidget(search);
    m_endTime->addAction(widgets::vectorIcon(widgets::IconName::Clock, QColor(0x55, 0x55, 0x55)),
                         QLineEdit::TrailingPosition);
    m_note->setObjectName(QStringLiteral("noteField"));
    m_note->setPlaceholderText(QStringLiteral("Observações"));
    m_note->setFixedHeight(70);
    m_note->setPlainText(m_form.note);
    // Written on every keystroke. refresh never sets m_note's text, so this cannot loop.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { m_form.note = m_note->toPlainText(); });

    // Each picker writes its value into the form and refreshes, which recomputes the end time
    // shown.
    auto* date = new FilterDate(QStringLiteral("Data de Agendamento"), at.date(), [this](const QDate& day) {
        m_form.selectedDate = day;
        refresh();
    });
    auto* time = new FilterTime(QStringLiteral("Horário de Agendamento"), m_form.selectedTime,
                                [this](const QTime& picked) {
                                    m_form.selectedTime = picked;
                                    refresh();
                                });
    auto* duration = new FilterDuration(QStringLiteral("Duração do Agendamento"), m_form.selectedDuration,
                                        [this](int minutes) {
                                            m_form.selectedDuration = minutes;
                                            refresh();
                                        });
    auto* endCaption = widgets::plainLabel(QStringLiteral("Horário de Encerramento"));
    endCaption->setStyleSheet(QStringLiteral("color: #555555; font-size: 12px;"));

    auto* fields = new QWidget;
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    // Row counter for a two-column grid. Professional and service, date and time, and duration and
    // end each share a row; headings and the customer line span both columns.
    int row = 0;
    grid->addWidget(sectionLabel(QStringLiteral("Cliente:")), row++, 0, 1, 2);
    grid->addLayout(customerLine, row++, 0, 1, 2);
    grid->addWidget(sectionLabel(QStringLiteral("Profissional:")), row, 0);
    grid->addWidget(sectionLabel(QStringLiteral("Serviço:")), row++, 1);
    grid->addWidget(m_professional, row, 0);
    grid->addWidget(m_service, row++, 1);
    grid->addWidget(m_professionalError, row, 0);
    grid->addWidget(m_serviceError, row++, 1);
    grid->addWidget(sectionLabel(QStringLiteral("Data / Hora")), row++, 0, 1, 2);
    grid->addWidget(date, row, 0);
    grid->addWidget(time, row++, 1);
    grid->addWidget(sectionLabel(QStringLiteral("Duração")), row++, 0, 1, 2);
    grid->addWidget(duration, row, 0);
    auto* end = new QVBoxLayout;
    end->setSpacing(2);
    end->addWidget(endCaption);
    end->addWidget(m_endTime);
    grid->addLayout(end, row++, 1);
    grid->addWidget(sectionLabel(QStringLiteral("Observações:")), row++, 0, 1, 2);
    grid->addWidget(m_note, row++, 0, 1, 2);
    return fields;
}

// Both requests run at once and may answer in either order. Each refresh uses whatever lists are
// already there.
void AppointmentNew::fetchLists() {
    fetchProfessionals();
    fetchServices();
}

void AppointmentNew::fetchProfessionals() {
    ApiService::getProfessionals().then(this, [this](const ApiResult<QList<Professional>>& answer) {
        // Every answer, good or bad, goes to m_failedLoads together with a retry that asks again
        // for this list only.
        m_failedLoads.note(answer, QStringLiteral("os profissionais"), [this] { fetchProfessionals(); });
        if (!answer.ok())
            return;
        m_form.allProfessional = answer.value();
        refresh();
    });
}

void AppointmentNew::fetchServices() {
    ApiService::getServices().then(this, [this](const ApiResult<QList<Service>>& answer) {
        m_failedLoads.note(answer, QStringLiteral("os serviços"), [this] { fetchServices(); });
        if (!answer.ok())
            return;
        m_form.allServices = answer.value();
        refresh();
    });
}

// Rebuilds every field from m_form; it holds no state of its own.
void AppointmentNew::refresh() {
    m_customer->setText(m_form.customerName);
    refreshProfessionals();
    refreshServices();
    m_endTime->setText(
        calculateEndTime(m_form.selectedTime, m_form.selectedDuration).toString(QStringLiteral("HH:mm")));
    // A message shows only after a submit attempt and only while that choice is still missing. A
    // later choice hides it again.
    m_professionalError->setVisible(m_form.submitted && !m_form.professional);
    m_serviceError->setVisible(m_form.submitted && !m_form.service);
}

// The list offers the users of the professional profile; an edit whose professional has
// another profile keeps that professional, shown by name.
void AppointmentNew::refreshProfessionals() {
    // Clearing and re-adding resets the current index, so the selection is recomputed below.
    m_professional->clear();
    m_professional->addItem(QStringLiteral("Selecionar o profissional"), kNone);
    // Only users with the professional profile are listed, plus the one already chosen whatever
    // its profile.
    for (const Professional& user : m_form.allProfessional)
        if (user.profile == ScheduleProfessional::kProfessionalProfile ||
            (m_form.professional && user.id == m_form.professional))
            m_professional->addItem(user.name.value_or(QString()), QString::number(user.id.value_or(0)));
    // findData gives -1 when the chosen professional is not in the list, and max falls back to the
    // placeholder. For example, when editing professional 7 before the users arrive, the list
    // shows the placeholder while m_form.professional stays 7.
    const int chosen =
        m_form.professionalIdText.isEmpty() ? -1 : m_professional->findData(m_form.professionalIdText);
    m_professional->setCurrentIndex(std::max(chosen, 0));
}

void AppointmentNew::refreshServices() {
    m_service->clear();
    m_service->addItem(QStringLiteral("Selecionar o Serviço"), kNone);
    for (const Service& service : m_form.allServices)
        m_service->addItem(service.name.value_or(QString()), QString::number(service.id.value_or(0)));
    // Same fallback as for professionals: an unknown or missing service shows the placeholder.
    const int chosen = m_form.service ? m_service->findData(QString::number(*m_form.service)) : -1;
    m_service->setCurrentIndex(std::max(chosen, 0));
}

// Called from the customer picker's callback; any refresh redraws the name in the read-only field.
void AppointmentNew::handleSelectedCustomer(std::optional<qint64> id, const QString& name) {
    m_form.customer = id;
    m_form.customerName = name;
    refresh();
}

QTime AppointmentNew::calculateEndTime(const QTime& time, int minutes) {
    // QTime::addSecs wraps around midnight rather than moving to another day.
    return time.addSecs(minutes * 60);
}

void AppointmentNew::submit() {
    // Set before the checks so the refresh below shows the validation messages.
    m_form.submitted = true;
    // What the lists show is what is sent: a value no item carries counts as none.
    if (idOf(m_professional, m_professional->currentIndex()) != m_form.professional)
        m_form.professional.reset();
    // This is how the professional-7 example above ends: the placeholder reads as nullopt, 7 is
    // dropped, and the message shows.
    if (idOf(m_service, m_service->currentIndex()) != m_form.service)
        m_form.service.reset();
    refresh();
    // A missing professional or service stops here without sending anything.
    if (!m_form.professional || !m_form.service)
        return;
    // An edit resends the appointment with status kScheduled whatever its status was; without an
    // id, a new appointment is created.
    if (m_form.appointmentId)
        m_controller->updateAppointment(QString::number(*m_form.appointmentId), m_form.professional,
                                        m_form.note, m_form.customer, kScheduled, *m_form.service,
                                        m_form.start(), m_form.end());
    else
        m_controller->create(m_form.professional, m_form.note, m_form.customer, *m_form.service,
                             m_form.start(), m_form.end());
    // Routes close right after the call, without waiting for the controller's outcome.
    routes::Navigator::instance().popToFirst();
}

void AppointmentNew::show(const QDateTime& at, std::optional<AppoitmentModel> appointment) {
    routes::Navigator::instance().showClosable(new AppointmentNew(at, std::move(appointment)), false);
}

} // namespace appointments
