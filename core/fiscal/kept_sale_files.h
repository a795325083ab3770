#pragma once

#include "core/records/sale.h"
#include "platform/file_system.h"

#include <QString>

// The files this computer keeps for a sale under the backend's number of the sale, in the
// application-data folder (its fiscal document, the SAT sessions of its issue and of its
// cancellation, its cancellation document), and beside them "sale_<id>_kept_for.json": the
// backend's account of the sale they were kept for (SaleIdentity). A backend that numbers its sales
// afresh (its database replaced or restored) may give that number to another sale: the documents and
// the mark are then set aside, and the sale goes on as if they were not there, while the SAT
// sessions stay to be judged by what the device answers under them, as unmarked ones are. Each call
// below reads the mark once, and only as a regular file of a mark's size.
class KeptSaleFiles final {
public:
    enum class Whose {
        TheSales, // kept for the sale at hand
        Unmarked, // kept before files were marked, or with a mark that does not tell their sale
                  // (one that cannot be read, or without the creation time or the total), or for a
                  // sale the backend sent without them, or sessions left beside another sale's
                  // documents: each is taken only once its content is checked against the sale
        Anothers, // kept for another sale of that number: none may be taken for this one
    };

    static QString markFileName(qint64 saleId);

    // Sets aside the documents kept under the sale's number and their mark when they were kept for
    // another sale of that number (logged, never deleted), then says whose the files left under it
    // are: Anothers only when they could not all be set aside. The sessions stay, unmarked.
    static Whose settle(const Sale& sale);
    // Before a file is kept for the sale: settles, then marks the files of its number as the sale's,
    // on the disk. Why not, when the mark cannot be written or another sale's files cannot be set
    // aside: nothing may then be kept for the sale under that number.
    static platform::FileOutcome claim(const Sale& sale);
    // For a document the device made, which is kept even when it cannot be marked (it is then taken
    // by its content alone): claims, writing a failure to the console; false only when the files
    // under the sale's number are still another sale's, and must not be replaced.
    static bool claimForDocument(const Sale& sale);
    // Keeps `document`, a fiscal document the device or the backend made for the sale, in `fileName`
    // under the sale's number: claims the files for it (claimForDocument), then writes it as
    // IoService::keep writes. True once a regular file under that name holds it on the disk (the
    // console says so); false when the files are another sale's or it could not be written.
    static bool keepDocument(const Sale& sale, const QString& fileName, const QString& document);
    // Whose the files under the sale's number are, setting nothing aside (for a screen that only
    // shows what is kept).
    static Whose whose(const Sale& sale);
    // Whether `fileName` was kept for the sale under its mark: the files are marked as the sale's,
    // and it was written since the mark was. A file older than the mark lay there before the files
    // were marked (the first file kept for the sale marks them, whatever lies there already): the
    // mark does not speak for it, and it is judged by its content as an unmarked one is.
    static bool isKeptUnderTheSalesMark(const Sale& sale, const QString& fileName);
    // Sets aside one file of the sale's that its content shows to be another sale's; `why` goes to
    // the log. Why not, when it could not be set aside.
    static platform::FileOutcome setAside(const QString& fileName, const QString& why);

    KeptSaleFiles() = delete;
};
