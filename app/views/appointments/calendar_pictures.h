#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>

namespace appointments {

// The professionals' pictures the calendar paints, round, at the tiles' picture size and scaled
// to cover it. An address that does not begin with "http" gets the default picture, and so
// does one whose picture is still loading or cannot be had. Each address is asked of the
// session's image cache once; `arrived` tells the views to paint again when a picture comes.
class CalendarPictures final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalendarPictures)

public:
    explicit CalendarPictures(int size, QObject* parent = nullptr) : QObject(parent), m_size(size) {}

    QPixmap picture(const QString& url);

signals:
    void arrived();

private:
    QPixmap covering(const QImage& image) const;

    int m_size;
    QHash<QString, QPixmap> m_pictures; // every address asked, with what to draw for it
};

} // namespace appointments
