#pragma once

#include <QFrame>

#include <optional>

class QLabel;
class QLineEdit;

namespace widgets {

// An outlined amount field: an optional label above, a prefix ("R$") before the digits, and
// the money formatter, which keeps digits only and puts a decimal comma before the last two.
// The text field carries the object name given, so tests type into it; the line under it that
// says why an amount is refused carries that name followed by "Error".
class MoneyField final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MoneyField)

public:
    MoneyField(const QString& objectName, const QString& label, const QString& prefix,
               const QString& hint = {}, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const;
    // The text with every "," read as the decimal point; nullopt when it is empty or not a number.
    std::optional<double> amount() const;
    // Shows why the amount is refused under the field; an empty text hides the line.
    void showError(const QString& text);

signals:
    // Enter in the field.
    void submitted();

private:
    QLineEdit* m_edit;
    QLabel* m_error;
};

} // namespace widgets
