#pragma once

#include <QComboBox>
#include <QList>

namespace customer {

// A choice of the customer form: options shown by their label and kept by their value. It shows
// the value it is given as selected only when that value is not empty and is one of the options;
// otherwise it shows its hint with nothing selected, and the caller's value stays as it is.
class ChoiceBox final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoiceBox)

public:
    struct Option {
        QString label;
        QString value;
        bool operator==(const Option&) const = default;
    };

    ChoiceBox(const QString& objectName, const QString& hint, QWidget* parent = nullptr);

    // Offers `options` (rebuilt only when they change) and selects `value` by the rule above.
    void display(const QList<Option>& options, const QString& value);

signals:
    // The operator picked the option of this value.
    void chosen(const QString& value);

protected:
    // Draws the hint while nothing is selected, which Qt's own drawing leaves out.
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Option> m_options;
};

} // namespace customer
