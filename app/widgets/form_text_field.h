#pragma once

#include <QWidget>

class QLabel;

namespace widgets {

class DravikTextFormField;

// A form's text field: the application's outlined field with its floating label, and under it
// the message of a value the form refused (kept blank, so the form does not move, until there
// is one). The line carries `objectName`, the message `objectName` + "Error".
class FormTextField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormTextField)

public:
    FormTextField(const QString& label, const QString& objectName, QWidget* parent = nullptr);

    DravikTextFormField* edit() const { return m_edit; }
    QString text() const;
    // An empty text clears the message.
    void setError(const QString& message);
    QString error() const;

private:
    DravikTextFormField* m_edit;
    QLabel* m_error;
};

} // namespace widgets
