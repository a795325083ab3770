#pragma once

#include <QWidget>

namespace store {
class StoreError;
}

namespace shell {

// The small window shown instead of the application when it cannot start because its session
// store cannot be opened (another instance holds it, the key storage refuses, the folder cannot
// be written): an operator who started it from a desktop icon, with no console, sees why.
// Closing it ("Fechar" or the title bar) ends the application.
class StartupFailureWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartupFailureWindow)

public:
    explicit StartupFailureWindow(const store::StoreError& error, QWidget* parent = nullptr);

    // What the operator reads about `error`, in Portuguese.
    static QString messageFor(const store::StoreError& error);
};

} // namespace shell
