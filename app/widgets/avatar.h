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

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace widgets
