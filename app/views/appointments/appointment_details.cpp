/*
 * Shows one appointment in a dialog card that is filled in three stages. The constructor puts up a
 * spinner and starts load, which fetches every appointment, picks the one with this id and fetches
 * the professionals unless they are already held. showAppointment then rebuilds the card with rows
 * and status-dependent buttons, and a separate request fills in the service row later. Every
 * rebuild goes through clear, which also drops the label a late service answer would write into.
 * Status changes go to the AppointmentController, and the card closes through closeRequested or
 * popToFirst.
 */
#include "app/views/appointments/appointment_details.h"

#include "app/navigator.h"
#include "app/views/appointments/appointment_new.h"
#include "app/views/appointments/history_modal.h"
#include "app/views/appointments/status_look.h"
#include "app/views/shell/pages.h"
#include "app/widgets/confirmation_dialog.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/vector_icon.h"
#include "core/backend/api_service.h"
#include "core/controllers/appointment_time.h"
#include "core/controllers/business_controllers.h"
#include "core/records/service.h"
#include "core/runtime/clock.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace appointments {
namespace {

constexpr int kWidth = 700;
constexpr int kErrorWidth = 440;
// The body index given to the home page for a new sale.
constexpr int kSalesPage = 0;
// Status values compared with, and sent as, the appointment's status.
const QString kConfirmed = QStringLiteral("CONFIRMED");
const QString kScheduled = QStringLiteral("SCHEDULED");
const QString kCanceled = QStringLiteral("CANCELED");
// Shown when no professional name can be found.
const QString kNotAvailable = QStringLiteral("N/A");
const QColor kConfirmGreen(0x4C, 0xAF, 0x50);
const QColor kDeleteRed(0xF4, 0x43, 0x36);
const QColor kQuestionBlue(0x21, 0x96, 0xF3);
const QColor kInk(0x00, 0x37, 0x4B);

// A range of 0 to 0 makes the bar an endless busy indicator. It has no parent until it is added to
// a layout.
QProgressBar* busy() {
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(120, 6);
    return bar;
}

// An empty text counts as missing, just like an absent one.
QString textOr(const std::optional<QString>& value, const QString& fallback) {
    return value && !value->isEmpty() ? *value : fallback;
}

// Both ends must convert, otherwise "-" is shown. The end shows only its hour and minute.
QString scheduledTimes(const AppoitmentModel& appointment) {
    const auto start = AppointmentTime::wallClock(appointment.started_at);
    const auto end = AppointmentTime::wallClock(appointment.ended_at);
    if (!start || !end)
        return QStringLiteral("-");
    return start->toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QStringLiteral(" - ") +
           end->toString(QStringLiteral("HH:mm"));
}

// The width is fixed at what outlinedButton gave the button plus 26 px.
QPushButton* actionButton(const QString& label, const QString& name, widgets::IconName icon,
                          const QColor& ink) {
    QPushButton* button = widgets::outlinedButton(label, name, ink, QSize(0, 38));
    button->setIcon(widgets::vectorIcon(icon, ink, 18));
    button->setFixedWidth(button->width() + 26);
    return button;
}

} // namespace

// The controller is a child of the card and goes with it. The loading row is the only content
// until clear replaces it.
AppointmentDetails::AppointmentDetails(qint64 appointmentId, QWidget* parent)
    : DialogCard(parent), m_id(appointmentId), m_controller(new AppointmentController(this)) {
    setObjectName(QStringLiteral("appointmentDetails"));
    setFixedWidth(kWidth);
    auto* loading = new QWidget;
    auto* centre = new QHBoxLayout(loading);
    centre->addStretch();
    centre->addWidget(busy());
    centre->addStretch();
    cardLayout()->addWidget(loading);
    load();
}

// Answers arrive only while the card exists, since the card is the context of each then. Any
// failed request, or an id missing from the list, turns the card into the error view.
// m_appointment is set before the professionals are asked for, so both paths show the same record.
// Once the professionals are held, a later load skips that second request.
void AppointmentDetails::load() {
    ApiService::getAppointments().then(this, [this](const ApiResult<QList<AppoitmentModel>>& answer) {
        if (!answer.ok()) {
            qWarning() << "Appointments not loaded for the details:" << answer.error().message;
            return showError(answer.error().reason());
        }
        const QList<AppoitmentModel>& all = answer.value();
        const auto found = std::find_if(all.begin(), all.end(),
                                        [this](const AppoitmentModel& each) { return each.id == m_id; });
        if (found == all.end())
            return showError(QStringLiteral("agendamento não encontrado"));
        m_appointment = *found;
        if (m_professionals)
            return showAppointment(*m_appointment);
        ApiService::getProfessionals().then(this, [this](const ApiResult<QList<Professional>>& users) {
            if (!users.ok()) {
                qWarning() << "Users not loaded for the details:" << users.error().message;
                return showError(users.error().reason());
            }
            m_professionals = ScheduleProfessional::everyoneOf(users.value());
            showAppointment(*m_appointment);
        });
    });
}

// Widgets are hidden at once and deleted later. A nested layout, such as the button row, is
// emptied of its widgets and then deleted as the item itself. Nulling m_service makes a service
// answer that comes after this do nothing.
void AppointmentDetails::clear() {
    while (QLayoutItem* item = cardLayout()->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* layout = item->layout()) {
            while (QLayoutItem* inner = layout->takeAt(0)) {
                if (inner->widget())
                    inner->widget()->deleteLater();
                delete inner;
            }
        }
        delete item;
    }
    m_rows = nullptr;
    m_service = nullptr;
}

// The close button emits closeRequested, which showClosable turns into closing this dialog.
void AppointmentDetails::showError(const QString& reason) {
    clear();
    setFixedWidth(kErrorWidth);
    auto* title = widgets::dialogTitle(QStringLiteral("Erro"));
    title->setObjectName(QStringLiteral("detailsErrorTitle"));
    auto* text = widgets::plainLabel(QStringLiteral("Ocorreu um erro ao buscar o agendamento: ") + reason);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("detailsErrorText"));
    text->setStyleSheet(QStringLiteral("font-size: 15px;"));
    QPushButton* close = textButton(QStringLiteral("Fechar"), QStringLiteral("closeDetails"));
    connect(close, &QPushButton::clicked, this, &AppointmentDetails::closeRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    cardLayout()->addWidget(title);
    cardLayout()->addWidget(text);
    cardLayout()->addLayout(buttons);
}

// buildButtons reads m_appointment rather than this parameter, so m_appointment must already be
// set, as load does. The service row starts with a spinner. Its label is inserted in front of that
// spinner, hidden, and shown by showServiceName's answer.
void AppointmentDetails::showAppointment(const AppoitmentModel& appointment) {
    clear();
    setFixedWidth(kWidth);
    QLabel* title = widgets::dialogTitle(QStringLiteral("Detalhes do Compromisso"));
    title->setObjectName(QStringLiteral("detailsTitle"));
    cardLayout()->addWidget(title);
    auto* rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    cardLayout()->addWidget(rows);

    addTextRow(QStringLiteral("Cliente"), QStringLiteral("detailsCustomer"),
               textOr(appointment.customer_name, QStringLiteral("-")));
    addTextRow(QStringLiteral("Telefone"), QStringLiteral("detailsPhone"),
               textOr(appointment.customer_phone, QStringLiteral("-")));
    addTextRow(QStringLiteral("E-mail"), QStringLiteral("detailsEmail"),
               textOr(appointment.customer_email, QStringLiteral("-")));
    addRow(QStringLiteral("Status"), statusBox(appointment));
    addTextRow(QStringLiteral("Profissional"), QStringLiteral("detailsProfessional"),
               professionalName(appointment.professional_id));
    auto* service = new QWidget;
    auto* serviceLine = new QHBoxLayout(service);
    serviceLine->setContentsMargins(0, 0, 0, 0);
    serviceLine->addWidget(busy());
    serviceLine->addStretch();
    addRow(QStringLiteral("Serviço"), service);
    addTextRow(QStringLiteral("Horario Agendado"), QStringLiteral("detailsTimes"),
               scheduledTimes(appointment));
    addTextRow(QStringLiteral("Observações"), QStringLiteral("detailsNote"),
               textOr(appointment.note, QStringLiteral("-")));
    addTextRow(QStringLiteral("Criado por"), QStringLiteral("detailsCreatedBy"),
               professionalName(appointment.created_by_id));
    addTextRow(QStringLiteral("Criado em"), QStringLiteral("detailsCreatedAt"),
               appointment.created_at ? appointment.created_at->toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                      : QStringLiteral("-"));
    cardLayout()->addSpacing(8);
    cardLayout()->addLayout(buildButtons());

    m_service = widgets::plainLabel();
    m_service->setObjectName(QStringLiteral("detailsService"));
    m_service->setWordWrap(true);
    m_service->setStyleSheet(QStringLiteral("font-size: 14px;"));
    m_service->hide();
    serviceLine->insertWidget(0, m_service);
    showServiceName(appointment.service_id);
}

// Needs m_rows, which exists only while showAppointment's view is up.
void AppointmentDetails::addRow(const QString& label, QWidget* value) {
    auto* caption = widgets::plainLabel(label);
    caption->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 14px;"));
    auto* row = new QVBoxLayout;
    row->setSpacing(3);
    row->addWidget(caption);
    row->addWidget(value);
    m_rows->addLayout(row);
}

QLabel* AppointmentDetails::addTextRow(const QString& label, const QString& name, const QString& value) {
    auto* text = widgets::plainLabel(value);
    text->setObjectName(name);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size: 14px;"));
    addRow(label, text);
    return text;
}

// The status is worked out from the appointment and the clock at build time, and it is not
// refreshed while the card stays open.
QWidget* AppointmentDetails::statusBox(const AppoitmentModel& appointment) const {
    const StatusLook look =
        StatusLook::of(AppointmentTime::status(appointment, runtime::Clock::instance().now()));
    auto* box = widgets::plainLabel(look.label);
    box->setObjectName(QStringLiteral("detailsStatus"));
    box->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: 700; border-radius: 4px;"
                                      " padding: 3px 10px;")
                           .arg(look.color.name()));
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

// Gives kNotAvailable when the professionals are not loaded or find returns null.
QString AppointmentDetails::professionalName(std::optional<qint64> id) const {
    const ScheduleProfessional* found =
        m_professionals ? ScheduleProfessional::find(*m_professionals, id) : nullptr;
    return found ? found->name : kNotAvailable;
}

// The text starts as an error: the request's reason on failure, or "not found" on success. A match
// replaces it with the service's name, or an empty text if the name is absent. With no serviceId
// nothing matches. The spinner beside the label is hidden once any answer is shown.
void AppointmentDetails::showServiceName(std::optional<qint64> serviceId) {
    ApiService::getServices().then(this, [this, serviceId](const ApiResult<QList<Service>>& answer) {
        if (!m_service)
            return;
        QString text = QStringLiteral("Erro: ") +
                       (answer.ok() ? QStringLiteral("Serviço não encontrado") : answer.error().reason());
        if (answer.ok())
            for (const Service& service : answer.value())
                if (serviceId && service.id == serviceId) {
                    text = service.name.value_or(QString());
                    break;
                }
        m_service->setText(text);
        m_service->show();
        if (QWidget* spinner = m_service->parentWidget()->findChild<QProgressBar*>())
            spinner->hide();
    });
}

// m_appointment must be set. History is always offered. A confirmed appointment gets new sale and
// reopen, and any other status gets edit, confirm and delete. A new sale pushes the home page
// above this dialog, so refreshVisibility hides the dialog beneath it.
QHBoxLayout* AppointmentDetails::buildButtons() {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    QPushButton* history = actionButton(QStringLiteral("HISTÓRICO"), QStringLiteral("historyButton"),
                                        widgets::IconName::History, kInk);
    connect(history, &QPushButton::clicked, this, &AppointmentDetails::showHistory);
    buttons->addWidget(history);
    if (m_appointment->status == kConfirmed) {
        QPushButton* sale = actionButton(QStringLiteral("CRIAR NOVA VENDA"), QStringLiteral("newSaleButton"),
                                         widgets::IconName::Add, kInk);
        QPushButton* reopen = actionButton(QStringLiteral("REABRIR"), QStringLiteral("reopenButton"),
                                           widgets::IconName::Reply, kInk);
        connect(sale, &QPushButton::clicked, this,
                [] { routes::Navigator::instance().push(shell::Pages::home(kSalesPage)); });
        connect(reopen, &QPushButton::clicked, this, [this] { changeStatus(kScheduled); });
        buttons->addWidget(sale);
        buttons->addWidget(reopen);
    } else {
        QPushButton* edit = actionButton(QStringLiteral("EDITAR"), QStringLiteral("editButton"),
                                         widgets::IconName::Edit, kInk);
        QPushButton* confirm = actionButton(QStringLiteral("CONFIRMAR"), QStringLiteral("confirmButton"),
                                            widgets::IconName::Check, kConfirmGreen);
        QPushButton* remove = actionButton(QStringLiteral("EXCLUIR"), QStringLiteral("deleteButton"),
                                           widgets::IconName::Close, kDeleteRed);
        connect(edit, &QPushButton::clicked, this, [this] {
            // A start that does not convert is passed as an invalid QDateTime.
            const auto start = AppointmentTime::wallClock(m_appointment->started_at);
            AppointmentNew::show(start.value_or(QDateTime()), m_appointment);
        });
        connect(confirm, &QPushButton::clicked, this, [this] { changeStatus(kConfirmed); });
        connect(remove, &QPushButton::clicked, this, &AppointmentDetails::askToDelete);
        buttons->addWidget(edit);
        buttons->addWidget(confirm);
        buttons->addWidget(remove);
    }
    buttons->addStretch();
    return buttons;
}

// The answer is shown only while this card still exists, because the card is the context of then.
void AppointmentDetails::showHistory() {
    ApiService::getHistoryAppointment(m_id).then(this, [](const ApiResult<QList<AppoitmentModel>>& answer) {
        if (answer.ok())
            HistoryModal::show(answer.value());
        else
            widgets::showLoadFailure(QStringLiteral("o histórico do agendamento"), answer.error());
    });
}

// The appointment goes back as it was read, its times the instants the backend sent.
void AppointmentDetails::changeStatus(const QString& status) {
    // Times that do not convert are sent as invalid QDateTime values. The card closes itself for
    // every status except CANCELED; that path belongs to askToDelete, which pops to the first page
    // instead.
    const AppoitmentModel& appointment = *m_appointment;
    m_controller->updateAppointment(QString::number(m_id), appointment.professional_id, appointment.note,
                                    appointment.customer_id, status, appointment.service_id,
                                    AppointmentTime::instant(appointment.started_at).value_or(QDateTime()),
                                    AppointmentTime::instant(appointment.ended_at).value_or(QDateTime()));
    if (status != kCanceled)
        emit closeRequested();
}

void AppointmentDetails::askToDelete() {
    auto* confirmation = new widgets::ConfirmationDialog(
        {.objectName = QStringLiteral("deleteConfirmation"),
         .icon = widgets::vectorIcon(widgets::IconName::Help, kQuestionBlue, 64),
         .iconSize = 64,
         .question = QStringLiteral("Deseja excluir o agendamento?"),
         .dismissLabel = QStringLiteral("CANCELAR"),
         .dismissName = QStringLiteral("cancelDelete"),
         .confirmLabel = QStringLiteral("OK"),
         .confirmName = QStringLiteral("confirmDelete")});
    // A click beside the question, or its own closeRequested, closes it without deleting anything.
    routes::Navigator::instance().showClosable(confirmation, true);
    // popToFirst removes the confirmation, this card and every entry above the first page.
    connect(confirmation, &widgets::ConfirmationDialog::confirmed, this, [this] {
        changeStatus(kCanceled);
        routes::Navigator::instance().popToFirst();
    });
}

void AppointmentDetails::show(qint64 appointmentId) {
    // The navigator owns the new card, and a click beside it closes it.
    routes::Navigator::instance().showClosable(new AppointmentDetails(appointmentId), true);
}

} // namespace appointments
