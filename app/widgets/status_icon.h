#pragma once

#include <QWidget>

namespace widgets {

// A filled circle with a check mark (success) or a cross (refusal), drawn at any size.
class StatusIcon final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusIcon)

public:
    enum class Kind { Check, Cross };
    StatusIcon(Kind kind, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
};

} // namespace widgets
