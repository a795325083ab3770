#pragma once

#include <QLabel>

namespace widgets {

// A one-line label that may be narrower than its text: it then shows the text cut at the end
// with "…" instead of losing letters at its edge, and lets its layout shrink it down to the
// width of "…". It asks for the whole text's width when there is room. Style it as any QLabel.
class ElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as it shows at the current width: whole, or cut and ended with "…".
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace widgets
