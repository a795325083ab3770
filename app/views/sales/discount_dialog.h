#pragma once

#include "app/widgets/dialog_card.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class MoneyField;
}

namespace sales {

// "Desconto": asks for a discount that may not exceed a maximum, and in item mode for its
// reason. It knows nothing of rows or sales: "Aplicar" hands the discount, then 0, then the
// reason to the three callbacks of its opener, in that order, and closes. "Fechar" and a
// dismissal call none of them.
class DiscountDialog final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiscountDialog)

public:
    using OnValue = std::function<void(double)>;
    using OnDone = std::function<void(int)>;
    using OnReason = std::function<void(const QString&)>;

    // `discount` starts in the field; `isItem` shows the reason field, which starts with `reason`.
    DiscountDialog(OnValue onValue, OnDone onDone, OnReason onReason, double discount, double maxDiscount,
                   const QString& reason, bool isItem, QWidget* parent = nullptr);

    // Shows the dialog over everything; a click beside it or Escape closes it.
    static void show(OnValue onValue, OnDone onDone, OnReason onReason, double discount, double maxDiscount,
                     const QString& reason, bool isItem);

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The field's amount; an empty or unreadable text counts as 0.
    double discount() const;
    void updateDiscountValidity();
    void apply();

    OnValue m_onValue;
    OnDone m_onDone;
    OnReason m_onReason;
    double m_maxDiscount;
    bool m_shown = false;
    widgets::MoneyField* m_field;
    QLineEdit* m_reason;
    QPushButton* m_apply;
};

} // namespace sales
