#pragma once

#include <QMainWindow>

namespace routes {
class Navigator;
}

namespace shell {

// The application's window: title "Quorvel", the navigator as its only content, the login
// page as the first page. It installs the navigator as the application's navigation.
class QuorvelPDV final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuorvelPDV)

public:
    explicit QuorvelPDV(QWidget* parent = nullptr);
    ~QuorvelPDV() override;

    routes::Navigator& navigator() const { return *m_navigator; }

private:
    routes::Navigator* m_navigator;
};

} // namespace shell
