#pragma once

#include "core/records/sale.h"

#include <QString>

// When the SAT device issued a document (a CF-e, a cancellation), against the creation of the sale
// it is judged for. A sale's CF-e is issued once the sale is made: one the device issued well before
// is never that sale's, whatever its total. The document's time is an instant on the device's clock
// (NfcService::issuedAt); the sale's is the instant the backend wrote or, when it wrote no zone, its
// wall clock, which keeps Brasília time as the device does. This computer's zone plays no part.
enum class IssuedWhen {
    BeforeTheSale, // more than kClocksMarginSeconds before the sale was made
    AfterTheSale,  // once the sale was made
    CannotTell,    // within the margin before the sale, or without a time on either side
};

// The device's clock and the backend's each drift from the official time, and either may still move
// its clock by the hour of the daylight saving Brazil dropped in 2019 (zone data older than that):
// two hours hold both, while the documents an earlier installation left under a number are days
// older than the sale that has it now.
inline constexpr qint64 kClocksMarginSeconds = 2 * 3600;

// Of `document`, a CF-e or a cancellation as text; CannotTell when it bears no time that reads.
IssuedWhen issuedWhen(const QString& document, const Sale& sale);
