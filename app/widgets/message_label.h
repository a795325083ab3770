#pragma once

#include <QLabel>

namespace widgets {

// A word-wrapped message for a dialog. Left to itself a wrapped label asks for a fraction of the
// width its text needs and breaks a short message where its dialog had room for it; this one
// asks for the width that shows each of its lines whole, up to `widest`; past it, for the width
// that wraps it into lines of even length.
// Style it as any QLabel.
class MessageLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageLabel)

public:
    MessageLabel(const QString& text, int widest, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

private:
    int wholeLinesWidth() const;
    int evenLinesWidth() const;

    int m_widest;
};

} // namespace widgets
