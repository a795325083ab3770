/*
 * Builds cash-entry steps, decides which earlier steps and listed cashier entries count as alike,
 * and writes the Portuguese messages shown about them. wordsFor maps the backend's operation code
 * to an EntryWords set of gendered words. Every message method fills a template from that set, the
 * amount's money text and the cashier's name, and named also adds the company. notSeenYet and
 * unchecked both end with the shared kMayDuplicate sentence.
 */
#include "core/controllers/entry_step.h"

#include "core/controllers/counter_step_names.h"
#include "core/records/entries_cashier.h"
#include "core/text/money_text.h"

namespace {

// How each kind of entry is written in Portuguese: its name, with its article, the participle and
// the verb of its making, and the word for another one.
struct EntryWords {
    QString name;    // "Sangria"
    QString the;     // "a sangria"
    QString made;    // "realizada"
    QString asked;   // "pedida"
    QString verb;    // "realizar"
    QString another; // "outra"
};

const EntryWords kPickupWords{QStringLiteral("Sangria"),   QStringLiteral("a sangria"),
                              QStringLiteral("realizada"), QStringLiteral("pedida"),
                              QStringLiteral("realizar"),  QStringLiteral("outra")};
const EntryWords kComplementWords{QStringLiteral("Complemento"), QStringLiteral("o complemento"),
                                  QStringLiteral("realizado"),   QStringLiteral("pedido"),
                                  QStringLiteral("realizar"),    QStringLiteral("outro")};
const EntryWords kExpenseWords{QStringLiteral("Despesa"), QStringLiteral("a despesa"),
                               QStringLiteral("lançada"), QStringLiteral("pedida"),
                               QStringLiteral("lançar"),  QStringLiteral("outra")};

// Any operation other than pickup or complement, including unknown codes, gets the expense words.
const EntryWords& wordsFor(const QString& operation) {
    if (operation == EntryStep::kPickup)
        return kPickupWords;
    return operation == EntryStep::kComplement ? kComplementWords : kExpenseWords;
}

// Upper-cases only the first character, so a phrase led by an article can start a sentence; an
// empty string comes back unchanged.
QString capitalized(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Filled with the capitalized verb and the word for another, for example "Realizar outra" for a
// pickup.
const QString kMayDuplicate = QStringLiteral("%1 %2 agora pode duplicar o lançamento.");

} // namespace

EntryStep EntryStep::asked(qint64 categoryId, const QString& description, double amount,
                           const QString& operation, std::optional<qint64> cashierId,
                           std::optional<QString> categoryName) {
    // Captures the current SaleSession, so later comparisons and texts refer to where the entry
    // was asked, not to where the window is when they run.
    return {categoryId, std::move(categoryName), description, Money::of(amount), operation,
            cashierId,  SaleSession::current()};
}

bool EntryStep::repeats(const EntryStep& earlier) const {
    // A repeat needs the earlier session to still last. The cashier ids must be equal, so two
    // steps with no known cashier match each other.
    return earlier.askedIn.lasts() && askedIn.place.session == earlier.askedIn.place.session &&
           askedIn.api.companyId == earlier.askedIn.api.companyId && cashierId == earlier.cashierId &&
           operation == earlier.operation && categoryId == earlier.categoryId && amount == earlier.amount;
}

bool EntryStep::isLike(const EntriesCashier& listed) const {
    // An entry with a sale id, or flagged as a sale, is never like a cash entry. A missing
    // operation reads as QString(), the same as kExpense.
    const bool ofASale = listed.sale_id.has_value() || listed.isSale.value_or(false);
    return !ofASale && listed.operation.value_or(QString()) == operation &&
           Money::parse(listed.amount.value_or(QString())) == amount &&
           (!categoryName || listed.category == categoryName);
}

bool EntryStep::mayBeListedAlike(const EntryStep& other) const {
    // Unlike repeats, an unknown cashier or category on either side counts as a match, since the
    // listing cannot rule it out.
    const bool sameCashier = !cashierId || !other.cashierId || cashierId == other.cashierId;
    const bool sameCategory = !categoryName || !other.categoryName || categoryName == other.categoryName;
    return sameCashier && sameCategory && operation == other.operation && amount == other.amount;
}

QString EntryStep::named() const {
    const EntryWords& words = wordsFor(operation);
    return QStringLiteral("%1 de %2 no %3, na empresa %4, %5 anteriormente.")
        .arg(words.name, moneyText(amount), cashierName(cashierId), companyOf(askedIn), words.asked);
}

QString EntryStep::mayHaveBeenMade() const {
    const EntryWords& words = wordsFor(operation);
    return QStringLiteral("%1 de %2 no %3 pode ter sido %4. Confira em Lançamentos antes de %5 %6.")
        .arg(capitalized(words.the), moneyText(amount), cashierName(cashierId), words.made, words.verb,
             words.another);
}

QString EntryStep::question() const {
    const EntryWords& words = wordsFor(operation);
    return QStringLiteral("se %1 foi %2").arg(words.the, words.made);
}

QString EntryStep::foundMade() const {
    const EntryWords& words = wordsFor(operation);
    return QStringLiteral("%1 de %2 %3 anteriormente no %4 foi %5: está nos lançamentos do caixa.")
        .arg(capitalized(words.the), moneyText(amount), words.asked, cashierName(cashierId), words.made);
}

QString EntryStep::notSeenYet() const {
    const EntryWords& words = wordsFor(operation);
    return QStringLiteral(
               "%1 de %2 %3 anteriormente no %4 ainda não aparece nos lançamentos do caixa, mas pode "
               "estar sendo %5. ")
               .arg(capitalized(words.the), moneyText(amount), words.asked, cashierName(cashierId),
                    words.made) +
           kMayDuplicate.arg(capitalized(words.verb), words.another);
}

QString EntryStep::unchecked(const QString& why) const {
    const EntryWords& words = wordsFor(operation);
    // why goes after the colon as given, and the shared duplicate warning follows it.
    return QStringLiteral("Não foi possível conferir se %1 de %2 %3 anteriormente no %4 foi %5: %6. ")
               .arg(words.the, moneyText(amount), words.asked, cashierName(cashierId), words.made, why) +
           kMayDuplicate.arg(capitalized(words.verb), words.another);
}

QString EntryStep::keepLabel() const {
    return QStringLiteral("Não ") + wordsFor(operation).verb;
}

QString EntryStep::repeatLabel() const {
    const EntryWords& words = wordsFor(operation);
    return capitalized(words.verb) + QLatin1Char(' ') + words.another;
}
