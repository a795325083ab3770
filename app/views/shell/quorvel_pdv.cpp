/*
 * Builds the main window around the navigator and wires the application-wide services to it:
 * navigation, the date and time pickers, the home page factory and the CEP not-found notice.
 * Closing and signing out each pass through their own CounterWorkGuard, whose callback runs the
 * real step. The destructor removes what the constructor installed, so no service keeps pointing
 * at members of a destroyed window.
 */
#include "app/views/shell/quorvel_pdv.h"

#include "app/navigator.h"
#include "app/views/shell/counter_work_guard.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/pages.h"
#include "core/backend/search_cep.h"

#include <QCloseEvent>

namespace shell {

// The guards take *m_navigator, so they rely on m_navigator being declared, and therefore built,
// before them.
QuorvelPDV::QuorvelPDV(QWidget* parent)
    : QMainWindow(parent), m_navigator(new routes::Navigator(this)),
      m_closeGuard(new CounterWorkGuard(
          CounterWorkGuard::closeWords(), [this] { close(); }, *m_navigator, this)),
      m_signOutGuard(new CounterWorkGuard(
          CounterWorkGuard::signOutWords(), [this] { HomePage::logout(this); }, *m_navigator, this)) {
    setObjectName(QStringLiteral("quorvelPdv"));
    setWindowTitle(QStringLiteral("Quorvel"));
    setCentralWidget(m_navigator);
    resize(800, 800);
    // The pages are laid out for the width the window opens with, and any wider.
    setMinimumWidth(800);
    routes::Navigation::install(m_navigator);
    // A picker that is already installed, such as one a test put in place, is kept, and the
    // window's own picker stays unused.
    if (!widgets::DatePicker::isInstalled())
        widgets::DatePicker::install(&m_datePicker);
    if (!widgets::TimePicker::isInstalled())
        widgets::TimePicker::install(&m_timePicker);
    m_navigator->setHomeFactory(&Pages::home);
    m_navigator->push(Pages::login());
    SearchCep::setNotFoundNotice([] {
        routes::Navigation::instance().showMessage(QStringLiteral("Erro"), SearchCep::kNotFound,
                                                   QStringLiteral("Fechar"));
    });
}

void QuorvelPDV::signOut() {
    m_signOutGuard->request();
}

void QuorvelPDV::closeEvent(QCloseEvent* event) {
    // When the guard holds the step back, the event is ignored and the window stays open. The
    // close() callback given to the guard is how the close is tried again.
    if (m_closeGuard->allowsStep())
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

QuorvelPDV::~QuorvelPDV() {
    // The uninstalls take the same member addresses that were passed to install.
    widgets::TimePicker::uninstall(&m_timePicker);
    widgets::DatePicker::uninstall(&m_datePicker);
    routes::Navigation::install(nullptr);
}

} // namespace shell
