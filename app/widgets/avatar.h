#pragma once

#include <QImage>
#include <QWidget>

namespace widgets {

// A person's picture as a circle of a fixed size, cropped to fill it. The default picture (a
// grey silhouette) stands for a person without one: no address, or a picture that cannot be had
// (see NetworkImageCache for the deadline, the size cap and when a failed address is tried
// again). While a picture loads, a light grey disc (#E0E0E0) holds its place.
class Avatar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Avatar)

public:
    enum class Shows { Default, Loading, Picture };

    explicit Avatar(int size, QWidget* parent = nullptr);

    // The default picture as a `size` × `size` pixmap with a transparent outside, for views that
    // paint pictures themselves. Kept per size; UI thread only.
    static QPixmap defaultPicture(int size);

    // Shows the picture at `url`; an empty address shows the default picture. A later call wins
    // over an earlier one still loading; the same address again changes nothing.
    void setUrl(const QString& url);
    QString url() const { return m_url; }
    Shows shows() const { return m_shows; }

signals:
    // The address asked for last is settled: its picture is shown (true) or the default stays.
    void loaded(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void settle(const QImage& picture);

    QString m_url;
    QImage m_picture;
    Shows m_shows = Shows::Default;
};

} // namespace widgets
