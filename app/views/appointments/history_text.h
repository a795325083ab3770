#pragma once

#include <QTextBrowser>

namespace appointments {

// The text of one history step, which the backend sends as HTML. It is only read: a click on a
// link opens nothing, and nothing the HTML refers to (pictures, style sheets) is ever fetched.
class HistoryText final : public QTextBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryText)

public:
    explicit HistoryText(const QString& html, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
    // The height that shows the whole text at `width`, for lists that scroll as one.
    int textHeight(int width) const;
};

} // namespace appointments
