#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <QtGlobal>

namespace testsupport {

// Collects every message Qt would write while it lives ("<category>: <text>"), for tests of what
// reaches the console. Enabled-ness of categories is left to Qt, so a message filtered out by its
// category's level never arrives. One at a time, on the thread that logs.
class CapturedLog {
public:
    CapturedLog() : m_previous(qInstallMessageHandler(&CapturedLog::collect)) { current() = this; }
    ~CapturedLog() {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const QStringList& lines() const { return m_lines; }
    bool contains(const QString& text) const {
        for (const QString& line : m_lines)
            if (line.contains(text))
                return true;
        return false;
    }

private:
    static CapturedLog*& current() {
        static CapturedLog* log = nullptr;
        return log;
    }
    static void collect(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (current())
            current()->m_lines << QString::fromLatin1(context.category ? context.category : "") +
                                      QStringLiteral(": ") + text;
    }

    QtMessageHandler m_previous;
    QStringList m_lines;
};

} // namespace testsupport
