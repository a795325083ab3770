#include "core/controllers/business_controllers.h"

#include "core/runtime/navigation.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

using namespace std::chrono_literals;

namespace {

const QString kAlreadyOpenTitle = QStringLiteral("Caixa já aberto");
const QString kAlreadyOpen = QStringLiteral("Já existe um caixa aberto");
const QString kNextSalesGoThere = QStringLiteral("As próximas vendas serão registradas nele.");

bool findsOpen(const QList<CheckCashier>& check) {
    return !check.isEmpty() && check.first().id && *check.first().id != CheckCashier::kNoOpenCashier;
}

// Whether the open-cashier check finds a cashier open (`open`) or none (`!open`): after an opening
// or a closing whose answer was lost, it tells whether the backend made it.
ApiFuture<bool> checkFindsCashier(bool open) {
    ApiFuture<bool> finds;
    ApiService::checkCashier().then(
        QCoreApplication::instance(), [finds, open](const ApiResult<QList<CheckCashier>>& check) {
            if (!check.ok())
                return finds.complete(check.error());
            finds.complete(findsOpen(check.value()) == open);
        });
    return finds;
}

// "Já existe um caixa aberto, com R$ 150,00 de abertura. ...": the cashier the check found.
QString alreadyOpenText(const CheckCashier& open) {
    const std::optional<double> start = open.start_amount ? parseDecimal(*open.start_amount) : std::nullopt;
    const QString opening = start ? QStringLiteral(", com %1 de abertura").arg(moneyText(*start)) : QString();
    return kAlreadyOpen + opening + QStringLiteral(". ") + kNextSalesGoThere;
}

// After a refused opening: when a cashier is open after all, shows it and hands the check on;
// completes with whether it did.
ApiFuture<bool> showCashierOpen(const CashierController::OpenCashierFound& found) {
    ApiFuture<bool> shown;
    ApiService::checkCashier().then(
        QCoreApplication::instance(), [shown, found](const ApiResult<QList<CheckCashier>>& check) {
            if (!check.ok() || !findsOpen(check.value()))
                return shown.complete(false);
            routes::Navigation::instance().showMessage(
                kAlreadyOpenTitle, alreadyOpenText(check.value().first()), QStringLiteral("Fechar"));
            found(check.value());
            shown.complete(true);
        });
    return shown;
}

} // namespace

void CashierController::create(double startAmount, OpenCashierFound found) {
    RefusalHandler onRefused;
    if (found)
        onRefused = [found](const ApiError&) { return showCashierOpen(found); };
    run(ApiService::postNewCashier(startAmount),
        {"Caixa aberto com sucesso!", 2s, Then::HomeSalesPage,
         "Não foi possivel abrir o caixa! Tente novamente!", "a abertura do caixa"},
        LookUp{[] { return checkFindsCashier(true); }, "se o caixa foi aberto",
               "O caixa pode ter sido aberto. Confira em Caixas antes de abrir outro."},
        onRefused);
}

void CashierController::newStartAmount(qint64 cashierId, double startAmount) {
    run(ApiService::postNewStartAmount(cashierId, startAmount),
        {"Valor de abertura alterado com sucesso!", 2s, Then::HomeSalesPage,
         "Não foi possivel alterar o valor de abertura! Tente novamente!"});
}

void CashierController::closeCashier(double deposit, double endAmount) {
    run(ApiService::postCloseCashier(deposit, endAmount),
        {"Caixa fechado com sucesso!", 2s, Then::HomeSalesHistory,
         "Não foi possivel fechar o caixa! Tente novamente!", "o fechamento do caixa"},
        LookUp{[] { return checkFindsCashier(false); }, "se o caixa foi fechado",
               "O caixa pode ter sido fechado. Confira em Caixas antes de fechar de novo."});
}

void EntriesController::create(qint64 categoryId, const QString& description, double amount,
                               const QString& operation) {
    run(ApiService::postEntries(categoryId, description, amount, operation),
        {"Realizado com sucesso!", 2s, Then::CloseDialog, "Não foi possivel realizar! Tente novamente!"});
}

void EntriesController::cancelEntry(qint64 entryId) {
    run(ApiService::cancelEntry(entryId),
        {"Deletado com sucesso!", 2s, Then::CloseDialog, "Não foi possivel deletar!"});
}

void CostomerController::create(const ApiService::CustomerValues& customer) {
    run(ApiService::postCustumers(customer),
        {"Cadastro concluído com sucesso!", 2s, Then::CloseDialog, "Não foi possível realizar o cadastro!"});
}

void CostomerController::updateCustomer(qint64 customerId, const ApiService::CustomerValues& customer) {
    run(ApiService::updateCustomers(customerId, customer),
        {"Cadastro concluído com sucesso!", 2s, Then::CloseDialog, "Não foi possível realizar o cadastro!"});
}

void AppointmentController::create(std::optional<qint64> professionalId, const std::optional<QString>& note,
                                   std::optional<qint64> customerId, std::optional<qint64> serviceId,
                                   const QDateTime& start, const QDateTime& end) {
    run(ApiService::postAppointment(professionalId, note, customerId, serviceId, start, end),
        {"Agendamento concluído com sucesso!", 2s, Then::CloseDialog,
         "Não foi possível realizar o cadastro!"});
}

void AppointmentController::updateAppointment(const QString& appointmentId,
                                              std::optional<qint64> professionalId,
                                              const std::optional<QString>& note,
                                              std::optional<qint64> customerId, const QString& status,
                                              std::optional<qint64> serviceId, const QDateTime& start,
                                              const QDateTime& end) {
    run(ApiService::updateAppointment(appointmentId, professionalId, note, customerId, status, serviceId,
                                      start, end),
        {"Agendamento concluído com sucesso!", 2s, Then::CloseDialog,
         "Não foi possível realizar o cadastro!"});
}

void MaterialsController::submit(const QString& name, qint64 initialQuantity, qint64 minimumQuantity) {
    run(ApiService::postMaterials(name, initialQuantity, minimumQuantity),
        {"Cadastro concluído com sucesso!", 1s, Then::CloseDialog, "Não foi possivel realizar o cadastro"});
}

void AdjustController::create(qint64 itemId, const QString& reason, const QString& operatorText,
                              qint64 quantity) {
    run(ApiService::postAdjusts(itemId, reason, operatorText, quantity),
        {"Ajuste concluído com sucesso!", 2s, Then::CloseDialog,
         "Não foi possivel realizar! Tente novamente!"});
}
