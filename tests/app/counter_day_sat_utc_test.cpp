// The application on a computer whose zone is UTC (a terminal left in its system's default zone),
// while the SAT device keeps Brasília time on its clock and the backend writes the sales' creation in
// Brasília time too: a sale whose CF-e report was lost, and one whose reply was lost, each take the
// CF-e the device issued for them at " EMITIR NFE", whether their files were kept by this version or
// an earlier one, which kept no mark beside them.
#include "counter_day_fixture.h"

#include "core/fiscal/nfc_service.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <filesystem>

namespace {

class SatOnAComputerInUtcTest : public counterday::CounterDayFixture {
protected:
    SatOnAComputerInUtcTest() : CounterDayFixture(QStringLiteral("sat_in_utc")) {}
    ~SatOnAComputerInUtcTest() override {
        rig->simulator.setOptions({});
        if (!rig->simulator.plugged())
            rig->simulator.replug();
    }
};

TEST_F(SatOnAComputerInUtcTest, EachSaleTakesTheCfeTheDeviceIssuedForItAtEmitirNfe) {
    // This computer keeps UTC.
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 0);
    struct Case {
        const char* name;
        bool marked; // as this version keeps the files; an earlier one kept no mark
    };
    const Case cases[] = {{"kept_by_this_version", true}, {"kept_by_an_earlier_version", false}};
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const std::size_t issuedBefore = rig->simulator.salesIssued();
        const QDateTime soldFrom = QDateTime::currentDateTimeUtc().addSecs(-1); // hEmi has whole seconds
        const LostSales sales = sellWithTheReportThenTheReplyLost(name);
        ASSERT_EQ(rig->simulator.salesIssued(), issuedBefore + 2);
        // The device wrote its Brasília wall clock, three hours behind this computer's, and it reads
        // as the instant it issued the CF-e.
        const std::string kept = appDataFile("sale_" + std::to_string(sales.reportLost) + "_cfe.xml");
        const std::optional<QDateTime> issued = NfcService::issuedAt(QString::fromStdString(kept));
        ASSERT_TRUE(issued);
        EXPECT_GE(*issued, soldFrom);
        EXPECT_LE(*issued, QDateTime::currentDateTimeUtc());
        if (!c.marked)
            for (const qint64 saleId : {sales.reportLost, sales.replyLost})
                std::filesystem::remove(appData.path() /
                                        ("sale_" + std::to_string(saleId) + "_kept_for.json"));

        ASSERT_NO_FATAL_FAILURE(issueEachFromItsDetail(sales, name));
        EXPECT_TRUE(setAsideHolding(kept).empty());
        openFromDrawer(QStringLiteral("drawerNovaVenda"));
    }
}

} // namespace
