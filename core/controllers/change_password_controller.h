#pragma once

#include <QObject>
#include <QString>

// Sends a password change and shows its outcome (a failure with why under its text). It lives
// until the outcome has been shown, whatever happens to the dialog that started it.
class ChangePasswordController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangePasswordController)

public:
    explicit ChangePasswordController(QObject* parent = nullptr);

    void submit(const QString& currentPassword, const QString& newPassword);

signals:
    void changed();
};
