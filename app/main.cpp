// quorvel_pdv: brings the application up in a fixed order, each step finished before the
// next: the UI, the update check, the application's folders and fiscal files made private, the
// store's record adapters, the store box, the window (or, when the store cannot be opened, a
// window that says why).
#include "app/navigator.h"
#include "app/views/shell/quorvel_pdv.h"
#include "app/views/shell/startup_failure_window.h"
#include "app/widgets/theme.h"
#include "core/backend/update_checker.h"
#include "core/controllers/sale_hold.h"
#include "core/fiscal/io_service.h"
#include "core/runtime/app_settings.h"
#include "core/session/open_session_store.h"
#include "core/store/local_store.h"
#include "core/store/store_error.h"
#include "platform/secret_store.h"
#include "platform/user_folders.h"

#include <QApplication>

#include <iostream>

namespace {

const QVersionNumber kAppVersion(2, 0);

void announceUpdates(UpdateChecker& updates) {
    QObject::connect(&updates, &UpdateChecker::updateAvailable, &updates, [](const QString& version) {
        routes::Navigation::instance().showSnackbar(
            QStringLiteral("Nova versão disponível: %1").arg(version));
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    widgets::Theme::apply(app);
    AppSettings::applyCommandLine(QApplication::arguments());

    UpdateChecker updates(AppSettings::updateServerUrl(), kAppVersion);

    // Earlier versions made the application's folders and fiscal files with the umask's modes.
    platform::UserFolders::restrictOwnFolders();
    IoService::restrictFiscalFiles();

    try {
        store::openSessionStore(platform::UserFolders::documents(), platform::createSecretStore());
    } catch (const store::StoreError& error) {
        // Another running instance holds the box, or the key storage refused: the screens
        // cannot work without the session store. Say why in a window, for an operator who has
        // no console, and end once it is closed.
        std::cerr << "quorvel_pdv: " << error.what() << '\n';
        shell::StartupFailureWindow failure(error);
        failure.show();
        QApplication::exec();
        return 1;
    }

    // A sale whose outcome the last run never saw holds the counter until the operator has checked.
    SaleHold::instance().restore();
    shell::QuorvelPDV window;
    announceUpdates(updates);
    updates.start();
    window.show();
    const int status = QApplication::exec();
    store::LocalStore::instance().close();
    return status;
}
