#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>

namespace widgets {

// Hears a keyboard-wedge barcode scanner, which types a code followed by Enter faster than a
// person can. While it lives it watches every key the application's windows receive (it never
// takes one away from the focused control): characters that each follow the previous key within
// 200 ms are held, a longer pause drops what is held, and Enter hands the held code over. An
// Enter with nothing held hands over nothing. Key times come from the application's clock.
class KeyboardWedgeListener final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyboardWedgeListener)

public:
    static constexpr std::chrono::milliseconds kMaxGap{200};

    explicit KeyboardWedgeListener(QObject* parent = nullptr);
    ~KeyboardWedgeListener() override;

signals:
    void scanned(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_held;
    QDateTime m_lastKey;
};

} // namespace widgets
