#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace widgets {

// An image at an HTTP(S) address, shown scaled to fit a fixed box, keeping its proportions and
// centred: the company logo, and the product photos, professional avatars and card brands of
// the screens that need them. Screens can build one on every redraw: the image comes from the
// session's NetworkImageCache (see there for the deadline, the size cap and the retry rule) and
// shows at once when it is already kept.
//
// The fallback picture shows while the image loads, when the address is empty, and when the
// image cannot be had (no answer in time, a status other than 200, an answer above the cap,
// bytes that are no image): never a broken or empty box.
class NetworkImage final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkImage)

public:
    NetworkImage(QSize box, QPixmap fallback, QWidget* parent = nullptr);

    // Shows the image at `url` (the fallback until it arrives, or for good when it cannot be
    // had). A later call wins over an earlier one still loading.
    void setUrl(const QString& url);
    QString url() const { return m_url; }
    bool showsFallback() const { return m_showsFallback; }
    // What shows is drawn at `opacity`, from 0 (nothing) to 1 (the default).
    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }

signals:
    // The address asked for last is settled: its image is shown (true), or it cannot be had
    // and the fallback stays (false).
    void loaded(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showImage(const QImage& image);
    void showFallback();
    void showFitted(const QImage& image);

    QSize m_box;
    QPixmap m_fallback;
    QString m_url;
    bool m_showsFallback = true;
    qreal m_opacity = 1.0;
};

} // namespace widgets
