#pragma once

#include <QLabel>

namespace widgets {

// The application's wordmark ("Quorvel" beside a rounded mark), in the brand blue for light
// backgrounds or white for the app bar.
class AppLogo final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppLogo)

public:
    enum class Variant { Blue, White };

    AppLogo(Variant variant, int height, QWidget* parent = nullptr);

    // The wordmark alone, `height` logical pixels high.
    static QPixmap wordmark(Variant variant, int height);
};

} // namespace widgets
