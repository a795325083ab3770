#pragma once

#include "app/widgets/dialog_card.h"
#include "app/widgets/failed_loads.h"
#include "core/records/appoitment_model.h"
#include "core/records/professional.h"
#include "core/records/service.h"

#include <QDateTime>

#include <optional>

class AppointmentController;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace appointments {

// What the appointment form holds.
struct AppointmentForm {
    std::optional<qint64> appointmentId; // set when editing
    QString professionalIdText;          // the professional of an edit, to preselect once the users arrive
    std::optional<qint64> professional;
    std::optional<qint64> service;
    std::optional<qint64> customer;
    QString customerName;
    QString note;
    QList<Professional> allProfessional; // empty until they arrive
    QList<Service> allServices;
    QDate selectedDate;
    QTime selectedTime;
    int selectedDuration = 30; // minutes
    bool submitted = false;    // validation messages show after a first attempt

    // Brasília wall-clock times (see AppointmentTime). The end follows the start by the
    // duration, on the next day when it passes midnight.
    QDateTime start() const;
    QDateTime end() const;
};

// The dialog that books an appointment ("Novo Agendamento") or edits one ("Editar Agendamento"):
// customer, professional, service, day, start, length and note; the end follows from the start
// and the length. Only the professional and the service are required; their messages show after
// a first attempt to submit. A valid submission hands the appointment to AppointmentController
// (an edit always goes back to "SCHEDULED") and closes every route above the first at once;
// the controller then tells how it went. The calendar does not reload by itself.
class AppointmentNew final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppointmentNew)

public:
    // `at` is the tapped slot's start, or for an edit the appointment's start as the calendar
    // shows it (both Brasília wall clock).
    explicit AppointmentNew(const QDateTime& at, std::optional<AppoitmentModel> appointment = std::nullopt,
                            QWidget* parent = nullptr);

    // Shows a new form over everything; a click beside it does not close it.
    static void show(const QDateTime& at, std::optional<AppoitmentModel> appointment = std::nullopt);

    // The end of a start time after `minutes`, wrapping past midnight (22:30 and 2 hours give 00:30).
    static QTime calculateEndTime(const QTime& time, int minutes);

    const AppointmentForm& form() const { return m_form; }
    // The customer picker's answer: a customer, or none and "VENDA BALCÃO".
    void handleSelectedCustomer(std::optional<qint64> id, const QString& name);

signals:
    void closeRequested();

private:
    QWidget* buildFields(const QDateTime& at);
    void fetchLists();
    void fetchProfessionals();
    void fetchServices();
    void refresh();
    void refreshProfessionals();
    void refreshServices();
    void submit();

    AppointmentForm m_form;
    widgets::FailureNotice* m_failureNotice;
    widgets::FailedLoads m_failedLoads;
    AppointmentController* m_controller;
    QLineEdit* m_customer;
    QComboBox* m_professional;
    QLabel* m_professionalError;
    QComboBox* m_service;
    QLabel* m_serviceError;
    QLineEdit* m_endTime;
    QPlainTextEdit* m_note;
};

} // namespace appointments
