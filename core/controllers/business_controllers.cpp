/*
 * Runs each backend change of the cashier, customer, appointment, supply and stock-adjustment
 * controllers through BusinessController::run. Each call hands run the request, the texts and
 * delays of its dialogs and what follows success. For a step of the counter it also passes the
 * session taken at the call and a sentence naming the step. Opening and closing also pass a
 * look-up: when the answer was lost, it asks the open-cashier check whether the backend made the
 * change. A refused opening can instead show the cashier the check finds open. The helpers in the
 * anonymous namespace build those checks and texts, and their continuations run on the application
 * object.
 */
#include "core/controllers/business_controllers.h"

#include "core/controllers/counter_step_names.h"
#include "core/runtime/navigation.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

using namespace std::chrono_literals;

namespace {

// Title, body and closing sentence of the message shown when a refused opening turns out to meet a
// cashier already open.
const QString kAlreadyOpenTitle = QStringLiteral("Caixa já aberto");
const QString kAlreadyOpen = QStringLiteral("Já existe um caixa aberto");
const QString kNextSalesGoThere = QStringLiteral("As próximas vendas serão registradas nele.");

// How each step of the counter is named under its outcome told away from the page it was asked on,
// where another operator may be working in another company.
const QString kOpeningStep = QStringLiteral("Abertura de caixa na empresa %1, com %2, pedida anteriormente.");
// %1 is the cashier's name, %2 the company and %3 the new opening amount, filled in that order by
// newStartAmount.
const QString kStartAmountStep =
    QStringLiteral("Alteração do valor de abertura do %1, na empresa %2, para %3, pedida anteriormente.");
// %3 is the closing amount and %4 the deposit, in the order closeCashier passes them, which is the
// reverse of its own parameters.
const QString kClosingStep = QStringLiteral(
    "Fechamento do %1, na empresa %2, com %3 de fechamento e %4 de depósito, pedido anteriormente.");
const QString kReopeningStep = QStringLiteral("Reabertura do %1, na empresa %2, pedida anteriormente.");

// Only the first entry is read; an empty check, an entry without an id, or one whose id is
// kNoOpenCashier all count as no cashier open.
bool findsOpen(const QList<CheckCashier>& check) {
    return !check.isEmpty() && check.first().id && *check.first().id != CheckCashier::kNoOpenCashier;
}

// Whether the open-cashier check, asked as `session`, finds a cashier open (`open`) or none
// (`!open`): after an opening or a closing whose answer was lost, it tells whether the backend made it.
ApiFuture<Sighting> checkFindsCashier(bool open, const ApiSession& session) {
    // A failed check completes this future with its error, so the look-up leaves the outcome
    // unknown rather than calling it not made.
    ApiFuture<Sighting> finds;
    ApiService::checkCashier(session).then(
        QCoreApplication::instance(), [finds, open](const ApiResult<QList<CheckCashier>>& check) {
            if (!check.ok())
                return finds.complete(check.error());
            // For a closing (open false), a check that finds no cashier open counts as found,
            // meaning the closing was made; a cashier still open means not found.
            finds.complete(findsOpen(check.value()) == open ? Sighting::found() : Sighting::notFound());
        });
    return finds;
}

// "Já existe um caixa aberto, com R$ 150,00 de abertura. ...": the cashier the check found.
QString alreadyOpenText(const CheckCashier& open) {
    // A start amount that is missing or does not parse drops the amount clause, leaving "Já existe
    // um caixa aberto. As próximas vendas serão registradas nele."
    const std::optional<double> start = open.start_amount ? parseDecimal(*open.start_amount) : std::nullopt;
    const QString opening = start ? QStringLiteral(", com %1 de abertura").arg(moneyText(*start)) : QString();
    return kAlreadyOpen + opening + QStringLiteral(". ") + kNextSalesGoThere;
}

// After a refused opening: when the check, asked as `session`, finds a cashier open after all,
// shows it and hands the check on; completes with whether it did.
ApiFuture<bool> showCashierOpen(const CashierController::OpenCashierFound& found, const ApiSession& session) {
    ApiFuture<bool> shown;
    ApiService::checkCashier(session).then(
        QCoreApplication::instance(), [shown, found](const ApiResult<QList<CheckCashier>>& check) {
            // A failed check, or one that finds no cashier open, completes with false, so the
            // usual failure dialog is shown for the refusal.
            if (!check.ok() || !findsOpen(check.value()))
                return shown.complete(false);
            routes::Navigation::instance().showMessage(
                kAlreadyOpenTitle, alreadyOpenText(check.value().first()), QStringLiteral("Fechar"));
            // `found` runs only after the message is shown, and only when a cashier was found
            // open.
            found(check.value());
            shown.complete(true);
        });
    return shown;
}

} // namespace

void CashierController::create(double startAmount, OpenCashierFound found) {
    // The session is taken once, here, so the request, the look-up and the refusal check all speak
    // for the session the opening was asked in.
    const SaleSession askedIn = SaleSession::current();
    RefusalHandler onRefused;
    // Without a `found` callback no refusal handler is passed, and a refused opening shows the
    // plain failure dialog.
    if (found)
        onRefused = [found, session = askedIn.api](const ApiError&) {
            return showCashierOpen(found, session);
        };
    // The work text marks the opening as counter work the window's close names. lookAgain keeps
    // its default, so an unanswered request is checked again after the pause.
    run(ApiService::postNewCashier(startAmount, askedIn.api),
        {"Caixa aberto com sucesso!", 2s, Then::HomeSalesPage,
         "Não foi possivel abrir o caixa! Tente novamente!", "a abertura do caixa",
         kOpeningStep.arg(companyOf(askedIn), moneyText(startAmount)), askedIn},
        LookUp{[session = askedIn.api] { return checkFindsCashier(true, session); },
               QStringLiteral("se o caixa foi aberto"),
               QStringLiteral("O caixa pode ter sido aberto. Confira em Caixas antes de abrir outro.")},
        onRefused);
}

void CashierController::newStartAmount(qint64 cashierId, double startAmount) {
    const SaleSession askedIn = SaleSession::current();
    // No work text and no look-up, so the window's close may cut it off and every failure shows
    // the failure dialog.
    run(ApiService::postNewStartAmount(cashierId, startAmount, askedIn.api),
        {"Valor de abertura alterado com sucesso!", 2s, Then::HomeSalesPage,
         "Não foi possivel alterar o valor de abertura! Tente novamente!", nullptr,
         kStartAmountStep.arg(cashierName(cashierId), companyOf(askedIn), moneyText(startAmount)), askedIn});
}

void CashierController::closeCashier(double deposit, double endAmount, std::optional<qint64> cashierId) {
    const SaleSession askedIn = SaleSession::current();
    // Success leads to the sales history. The look-up reads the change as made when the check no
    // longer finds a cashier open; no refusal handler is passed.
    run(ApiService::postCloseCashier(deposit, endAmount, askedIn.api),
        {"Caixa fechado com sucesso!", 2s, Then::HomeSalesHistory,
         "Não foi possivel fechar o caixa! Tente novamente!", "o fechamento do caixa",
         kClosingStep.arg(cashierName(cashierId), companyOf(askedIn), moneyText(endAmount),
                          moneyText(deposit)),
         askedIn},
        LookUp{[session = askedIn.api] { return checkFindsCashier(false, session); },
               QStringLiteral("se o caixa foi fechado"),
               QStringLiteral("O caixa pode ter sido fechado. Confira em Caixas antes de fechar de novo.")});
}

void CashierController::reopen(std::optional<qint64> cashierId) {
    const SaleSession askedIn = SaleSession::current();
    // A zero delay shows no success dialog on its page, and the sales page follows at once.
    run(ApiService::postReopenCashier(askedIn.api),
        {"Caixa reaberto com sucesso!", 0s, Then::HomeSalesPage, "Não foi possível reabrir o caixa.", nullptr,
         kReopeningStep.arg(cashierName(cashierId), companyOf(askedIn)), askedIn});
}

void CostomerController::create(const ApiService::CustomerValues& customer) {
    // Customer, appointment, supply and adjustment operations fill only the first four fields: no
    // work text, an empty step name (told as on their page wherever the operator is), and no
    // look-up.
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
    // The success dialog shows for one second here, against two in the other forms.
    run(ApiService::postMaterials(name, initialQuantity, minimumQuantity),
        {"Cadastro concluído com sucesso!", 1s, Then::CloseDialog, "Não foi possivel realizar o cadastro"});
}

void AdjustController::create(qint64 itemId, const QString& reason, const QString& operatorText,
                              qint64 quantity) {
    run(ApiService::postAdjusts(itemId, reason, operatorText, quantity),
        {"Ajuste concluído com sucesso!", 2s, Then::CloseDialog,
         "Não foi possivel realizar! Tente novamente!"});
}
