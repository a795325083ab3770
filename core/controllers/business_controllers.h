#pragma once

#include "core/backend/api_service.h"
#include "core/controllers/business_controller.h"
#include "core/records/check_cashier.h"

#include <QList>

#include <functional>

// Opening, changing the opening amount, closing and reopening the cashier, each a step of the
// counter that belongs to the session, company and page it was asked in (BusinessController). An
// opening or a closing whose answer does not say what the backend did asks the open-cashier check,
// as that session, before saying whether it was made, and asks it again after a pause when its
// request went out unanswered and the check does not show it yet.
class CashierController final : public BusinessController {
    Q_OBJECT
public:
    // The open-cashier check that found a cashier open when an opening was refused.
    using OpenCashierFound = std::function<void(const QList<CheckCashier>& check)>;

    using BusinessController::BusinessController;
    // When the backend refuses the opening while a cashier is open (an earlier opening whose
    // answer was lost made it, or another workstation did), the operator still on the page it was
    // asked on is shown that cashier in place of the error, and `found` gets the check that found it.
    void create(double startAmount, OpenCashierFound found = {});
    void newStartAmount(qint64 cashierId, double startAmount);
    // `cashierId`, the cashier the check found open, names the closing (the request names none).
    void closeCashier(double deposit, double endAmount, std::optional<qint64> cashierId = std::nullopt);
    // The backend reopens its most recent cashier, `cashierId` as the list shows it, which names
    // the reopening (the request names none). No success dialog on its page: a new home page on
    // the sales page at once.
    void reopen(std::optional<qint64> cashierId);
};

// Customers created and updated from the customer form.
class CostomerController final : public BusinessController {
    Q_OBJECT
public:
    using BusinessController::BusinessController;
    void create(const ApiService::CustomerValues& customer);
    void updateCustomer(qint64 customerId, const ApiService::CustomerValues& customer);
};

// Appointments created from the form, and edited or moved to another status from the details.
class AppointmentController final : public BusinessController {
    Q_OBJECT
public:
    using BusinessController::BusinessController;
    void create(std::optional<qint64> professionalId, const std::optional<QString>& note,
                std::optional<qint64> customerId, std::optional<qint64> serviceId, const QDateTime& start,
                const QDateTime& end);
    void updateAppointment(const QString& appointmentId, std::optional<qint64> professionalId,
                           const std::optional<QString>& note, std::optional<qint64> customerId,
                           const QString& status, std::optional<qint64> serviceId, const QDateTime& start,
                           const QDateTime& end);
};

// New supplies.
class MaterialsController final : public BusinessController {
    Q_OBJECT
public:
    using BusinessController::BusinessController;
    void submit(const QString& name, qint64 initialQuantity, qint64 minimumQuantity);
};

class AdjustController final : public BusinessController {
    Q_OBJECT
public:
    using BusinessController::BusinessController;
    void create(qint64 itemId, const QString& reason, const QString& operatorText, qint64 quantity);
};
