#include "core/fiscal/issued_when.h"

#include "core/records/backend_date_time.h"
#include "support/computer_zone.h"

#include <gtest/gtest.h>

namespace {

// A CF-e the device issued at `issued` on its clock ("yyyyMMddHHmmss").
QString cfeIssuedAt(const char* issued) {
    const QString stamp = QString::fromLatin1(issued);
    return QStringLiteral("<CFe><infCFe><ide><dEmi>%1</dEmi><hEmi>%2</hEmi></ide></infCFe></CFe>")
        .arg(stamp.left(8), stamp.mid(8));
}

// A sale made at 09:00 of 14 December 2026 in Brasília, the device's and the backend's time, judged
// on computers of other zones: the backend writes its creation with the offset, in UTC or as its wall
// clock alone. The device's wall clock and the backend's are compared as one clock in every zone.
TEST(IssuedWhenTest, ADocumentIsJudgedAgainstTheSaleOnTheDevicesClockWhateverThisComputersZone) {
    struct Case {
        const char* issued;
        IssuedWhen when;
    };
    const Case cases[] = {
        {"20261214091530", IssuedWhen::AfterTheSale}, // a quarter of an hour after
        {"20261214090000", IssuedWhen::AfterTheSale}, // at the same second
        {"20261214084500", IssuedWhen::CannotTell},   // within the clocks' margin before
        {"20261214070000", IssuedWhen::CannotTell},   // the margin itself
        {"20261214065959", IssuedWhen::BeforeTheSale},
        {"20261213091530", IssuedWhen::BeforeTheSale}, // the day before
    };
    for (const char* zone : {"America/Sao_Paulo", "UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
        const testsupport::ComputerZone computer(zone);
        for (const char* created :
             {"2026-12-14T09:00:00.000-03:00", "2026-12-14T12:00:00.000Z", "2026-12-14T09:00:00.000"}) {
            Sale sale;
            sale.created_at_as_written = parseLocalPatternAsWritten(created);
            ASSERT_TRUE(sale.created_at_as_written) << created;
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(zone) + ", created " + created + ", issued " + c.issued);
                EXPECT_EQ(issuedWhen(cfeIssuedAt(c.issued), sale), c.when);
            }
            EXPECT_EQ(issuedWhen(QStringLiteral("<CFe><infCFe><ide/></infCFe></CFe>"), sale),
                      IssuedWhen::CannotTell);
        }
        EXPECT_EQ(issuedWhen(cfeIssuedAt("20261213091530"), Sale{}), IssuedWhen::CannotTell);
    }
}

} // namespace
