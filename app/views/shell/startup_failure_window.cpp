/*
 * Builds a fixed-width white window that explains why the application could not start. It shows a
 * title in the primary colour, a message picked by messageFor from the store error's code, and the
 * error's own text in small, selectable grey type. A Fechar button closes the window. messageFor
 * has specific messages for a locked store, a key failure and a full disk, and a general one for
 * every other case.
 */
#include "app/views/shell/startup_failure_window.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/store/store_error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

StartupFailureWindow::StartupFailureWindow(const store::StoreError& error, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("startupFailureWindow"));
    setWindowTitle(QStringLiteral("Quorvel"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground set, so
    // without it the white background rule would have no effect.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#startupFailureWindow { background: white; }"));
    setFixedWidth(460);

    auto* title = widgets::plainLabel(QStringLiteral("Não foi possível iniciar o Quorvel"));
    title->setObjectName(QStringLiteral("startupFailureTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: %1;")
                             .arg(widgets::Theme::primary().name()));
    auto* message = widgets::plainLabel(messageFor(error));
    message->setObjectName(QStringLiteral("startupFailureMessage"));
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("font-size: 15px;"));
    // The store's own account (file and system error) is for whoever gives support.
    auto* detail = widgets::plainLabel(QString::fromUtf8(error.what()));
    detail->setObjectName(QStringLiteral("startupFailureDetail"));
    detail->setWordWrap(true);
    // Lets the detail text be selected and copied, but not edited.
    detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detail->setStyleSheet(QStringLiteral("font-size: 12px; color: #5F6B73;"));

    QPushButton* close = widgets::filledButton(QStringLiteral("Fechar"), QStringLiteral("closeButton"),
                                               widgets::Theme::primary());
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    // Constructing the layout with `this` installs it on the window. The title, message, detail
    // and button row then stack top to bottom.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addWidget(detail);
    layout->addLayout(buttons);
}

QString StartupFailureWindow::messageFor(const store::StoreError& error) {
    // Locked and Key return at once. Io returns its own message only for DiskFull. Every other Io
    // failure, and any other code, leaves the switch and falls through to the general message
    // below.
    switch (error.code()) {
    case store::StoreError::Code::Locked:
        return QStringLiteral("O Quorvel já está aberto neste computador. Use a janela que já está aberta "
                              "ou feche-a antes de abrir o Quorvel de novo.");
    case store::StoreError::Code::Key:
        return QStringLiteral("Não foi possível obter a chave que protege os dados locais deste usuário "
                              "no sistema.");
    case store::StoreError::Code::Io:
        if (error.fileFailure() == platform::FileFailure::Kind::DiskFull)
            return QStringLiteral("O disco está cheio: não há espaço para os dados locais do Quorvel na "
                                  "pasta Documentos deste usuário. Libere espaço e abra o Quorvel de novo.");
        break;
    default:
        break;
    }
    // The general message, reached through both break statements.
    return QStringLiteral("Não foi possível abrir os dados locais do Quorvel na pasta Documentos "
                          "deste usuário.");
}

} // namespace shell
