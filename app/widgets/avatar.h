#pragma once

#include <QWidget>

namespace widgets {

// A person's picture as a circle of a fixed size; the default picture (a grey silhouette)
// stands for a person without one.
class Avatar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Avatar)

public:
    explicit Avatar(int size, QWidget* parent = nullptr);

    // The default picture as a `size` × `size` pixmap with a transparent outside, for views that
    // paint pictures themselves. Kept per size; UI thread only.
    static QPixmap defaultPicture(int size);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace widgets
