#pragma once

#include <QLabel>

class QNetworkAccessManager;

namespace widgets {

// The application's wordmark ("Quorvel" beside a rounded mark), in the brand blue for light
// backgrounds or white for the app bar; or a company logo fetched from its address.
class AppLogo final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppLogo)

public:
    enum class Variant { Blue, White };

    AppLogo(Variant variant, int height, QWidget* parent = nullptr);

    // Shows the image at `url` instead, keeping the wordmark until (and unless) it arrives.
    void loadFrom(const QString& url);

private:
    static QPixmap wordmark(Variant variant, int height);

    int m_height;
    QNetworkAccessManager* m_network = nullptr;
};

} // namespace widgets
