#include "core/fiscal/kept_sat_session.h"

#include "core/fiscal/fiscal_log.h"
#include "core/fiscal/io_service.h"
#include "platform/user_folders.h"

#include <QDirIterator>

namespace {

// A session number and a line end; what is larger was not written by keep().
constexpr std::size_t kMostFileBytes = 64;

} // namespace

QString KeptSatSession::ofIssue(qint64 saleId) {
    return QStringLiteral("sale_%1_sat_session.txt").arg(saleId);
}

QString KeptSatSession::ofCancellation(qint64 saleId) {
    return QStringLiteral("cancel_sale_%1_sat_session.txt").arg(saleId);
}

std::optional<int> KeptSatSession::read(const QString& fileName) {
    const std::optional<QString> text = IoService::readAtMost(fileName, kMostFileBytes);
    bool numeric = false;
    const int session = text ? text->trimmed().toInt(&numeric) : 0;
    return numeric && session > 0 ? std::optional<int>(session) : std::nullopt;
}

std::vector<int> KeptSatSession::allKept() {
    // Those still to be asked about first: the device answers the look-up of a number drawn again
    // with the new call's reply, and the kept one is lost. Set-aside ones pile up over the years.
    const QStringList kinds[] = {
        {QStringLiteral("sale_*_sat_session.txt"), QStringLiteral("cancel_sale_*_sat_session.txt")},
        {QStringLiteral("set_aside_*_sale_*_sat_session.txt")},
    };
    std::vector<int> sessions;
    int listed = 0;
    for (const QStringList& names : kinds) {
        // Whatever bears those names: the read alone tells what may be read.
        QDirIterator files(platform::UserFolders::applicationData(), names, QDir::Files | QDir::System);
        for (; listed < kMostListed && files.hasNext(); ++listed) {
            files.next();
            if (const std::optional<int> session = read(files.fileName()))
                sessions.push_back(*session);
        }
        if (files.hasNext()) {
            qCWarning(lcFiscal) << "More than" << kMostListed
                                << "SAT sessions kept or set aside; the others may be drawn again";
            break;
        }
    }
    return sessions;
}

platform::FileOutcome KeptSatSession::keep(const QString& fileName, int session) {
    // Until it is on the disk a power cut could take the session back while the device has the sale.
    return IoService::keep(fileName, QString::number(session));
}

void KeptSatSession::forget(const QString& fileName) {
    IoService::remove(fileName);
}
