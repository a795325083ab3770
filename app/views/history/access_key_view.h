#pragma once

#include <QPlainTextEdit>

namespace history {

// A fiscal document's access key: 44 digits without a break, wrapped anywhere in the width it
// is given, exactly as high as its lines, read-only and copied whole.
class AccessKeyView final : public QPlainTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessKeyView)

public:
    AccessKeyView(const QString& key, const QString& objectName, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
};

} // namespace history
