#pragma once

#include "app/widgets/dialog_card.h"
#include "core/controllers/schedule_professional.h"
#include "core/records/appoitment_model.h"

#include <optional>

class AppointmentController;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace appointments {

// "Detalhes do Compromisso": one appointment with its customer, status, professional, service,
// times (Brasília), note and author, one row under the other, each a bold label over its value,
// and the actions its status allows. "HISTÓRICO" always;
// for a confirmed one "CRIAR NOVA VENDA" (a new sales page over everything) and "REABRIR";
// for any other "EDITAR" (the form over the details), "CONFIRMAR" and "EXCLUIR" (asked first).
// A status change sends the appointment back as it was read, with the new status; "CONFIRMAR"
// and "REABRIR" close the details at once, "EXCLUIR" every route above the first. When the
// appointment cannot be found (or the users cannot be fetched) it shows "Erro" instead.
class AppointmentDetails final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppointmentDetails)

public:
    explicit AppointmentDetails(qint64 appointmentId, QWidget* parent = nullptr);

    // Shows new details over everything; a click beside them closes them.
    static void show(qint64 appointmentId);

signals:
    void closeRequested();

private:
    void load();
    void showAppointment(const AppoitmentModel& appointment);
    // In place of the details: why the appointment could not be shown.
    void showError(const QString& reason);
    void showServiceName(std::optional<qint64> serviceId);
    void clear();
    void addRow(const QString& label, QWidget* value);
    QLabel* addTextRow(const QString& label, const QString& name, const QString& value);
    QWidget* statusBox(const AppoitmentModel& appointment) const;
    QHBoxLayout* buildButtons();
    QString professionalName(std::optional<qint64> id) const;

    void showHistory();
    void changeStatus(const QString& status);
    void askToDelete();

    qint64 m_id;
    AppointmentController* m_controller;
    std::optional<QList<ScheduleProfessional>> m_professionals; // fetched once
    std::optional<AppoitmentModel> m_appointment;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_service = nullptr;
};

} // namespace appointments
