#pragma once

#include <QWidget>

class QLabel;

namespace customer {

// One control of the customer form with its caption above it, so the field stays named once
// filled, and the message of a refused value under it ("<control name>Error"). An empty text
// field shows the caption inside it too.
class FormField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormField)

public:
    FormField(const QString& caption, QWidget* control, QWidget* parent = nullptr);

    QWidget* control() const { return m_control; }
    void setCaption(const QString& caption);
    // An empty text hides the message.
    void setError(const QString& error);

private:
    QLabel* m_caption;
    QWidget* m_control;
    QLabel* m_error;
};

} // namespace customer
