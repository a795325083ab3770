#pragma once

#include "core/controllers/sale_session.h"
#include "core/text/exact_decimal.h"

#include <QString>

#include <optional>

struct EntriesCashier;

// A cash entry of the counter as the operator asked for it: a pickup, a complement or an expense
// of an amount on a cashier, in the session, company and page it was asked in; and how the
// operator is told of it.
struct EntryStep {
    // The operations the backend takes.
    static inline const QString kPickup = QStringLiteral("D");
    static inline const QString kComplement = QStringLiteral("C");
    static inline const QString kExpense = QString();

    qint64 categoryId = 0;
    // The category's name, as the cashier's entries name it; none when the screen that asked did not
    // know it (a pickup's or a complement's category is a stored id alone).
    std::optional<QString> categoryName;
    QString description;
    Money amount;
    QString operation;
    std::optional<qint64> cashierId; // none when the screen that asked did not know it
    SaleSession askedIn;

    // The entry asked for now, in the window's session and page.
    static EntryStep asked(qint64 categoryId, const QString& description, double amount,
                           const QString& operation, std::optional<qint64> cashierId,
                           std::optional<QString> categoryName);

    // Whether this one asks again for `earlier`: of the same kind (operation and category) and
    // amount, on the same cashier, in the same session and company while it lasts. The
    // description does not count: nothing tells two expenses of one amount apart at a glance.
    bool repeats(const EntryStep& earlier) const;
    // Whether the cashier's entry `listed` is one of this kind and amount, not a sale's: of this
    // operation and, when this one's category name is known, of that category.
    bool isLike(const EntriesCashier& listed) const;
    // Whether an entry asked as `other` may be one that the cashier's entries list as like this
    // one (isLike): of this operation and amount, on this cashier and of this category unless
    // either one's is not known.
    bool mayBeListedAlike(const EntryStep& other) const;

    // "Sangria de R$ 25,00 no caixa nº 7, na empresa ..., pedida anteriormente.": the step,
    // told away from the page it was asked on.
    QString named() const;
    // "A sangria de R$ 25,00 no caixa nº 7 pode ter sido realizada. Confira em Lançamentos antes
    // de realizar outra."
    QString mayHaveBeenMade() const;
    // What a look-up that fails could not check: "se a sangria foi realizada".
    QString question() const;

    // What the cashier's entries showed of this one when another like it was asked for.
    QString foundMade() const;
    QString notSeenYet() const;
    QString unchecked(const QString& why) const;
    // The answers to that: "Não realizar" and "Realizar outra".
    QString keepLabel() const;
    QString repeatLabel() const;
};
