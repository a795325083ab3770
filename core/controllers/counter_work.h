#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Work at the counter that closing the window must not cut off without a word: a sale being
// posted, a fiscal document being issued, reported or printed. Each piece of work holds a token
// while it goes on, through every asynchronous step; it ends when the last copy of its token is
// dropped. Lives on the UI thread.
class CounterWork final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterWork)

public:
    using Token = std::shared_ptr<const QString>;

    static CounterWork& instance();

    // Marks `what` (as the operator reads it, with its article: "a venda") under way until the
    // token's last copy is dropped.
    Token begin(const QString& what);
    bool busy() const { return !m_underWay.isEmpty(); }
    // The work begun last of those still under way; empty when idle.
    QString current() const;

signals:
    // The last piece of work under way ended.
    void idle();

private:
    CounterWork() = default;
    void end(const QString& what);

    QStringList m_underWay; // in the order they began
};

// The works of a sale itself, as the window's close names them: cut off, they may leave the sale
// with its registration unconfirmed, without its fiscal document or without its printing.
namespace sale_work {
inline const QString kRegistration = QStringLiteral("a venda");
inline const QString kSatIssue = QStringLiteral("o cupom fiscal");
inline const QString kNfceIssue = QStringLiteral("a emissão do cupom fiscal");
inline const QString kPrinting = QStringLiteral("a impressão do cupom");

bool includes(const QString& work);
} // namespace sale_work
