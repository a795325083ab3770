#include "core/records/sale_identity.h"

#include "record_fixture.h"

namespace {

SaleIdentity identity(const char* createdAt, qint64 totalCents = 3290, qint64 cashierId = 1, qint64 id = 7) {
    return SaleIdentity{.id = id,
                        .createdAt = parseLocalPatternAsWritten(createdAt),
                        .totalCents = totalCents,
                        .cashierId = cashierId};
}

// A sale is told from another of its number by when it was made and on which cashier: creation
// times as instants when both name their zone, as the wall clocks written when either names none
// (an account an earlier version kept); the total is no part of it.
TEST(SaleIdentityTest, TellsASaleByItsCreationAndCashierWhateverItsTotal) {
    const SaleIdentity kept = identity("2026-12-14T09:00:00.000-03:00");
    const struct {
        const char* name;
        SaleIdentity other;
        bool same;
    } cases[] = {
        {"as kept", identity("2026-12-14T09:00:00.000-03:00"), true},
        {"the same instant in UTC", identity("2026-12-14T12:00:00.000Z"), true},
        {"another total", identity("2026-12-14T09:00:00.000-03:00", 3190), true},
        {"the wall clock kept without a zone", identity("2026-12-14T09:00:00.000"), true},
        {"the wall clock of UTC without a zone", identity("2026-12-14T12:00:00.000"), false},
        {"a millisecond later", identity("2026-12-14T09:00:00.001-03:00"), false},
        {"the same wall clock in another zone", identity("2026-12-14T09:00:00.000Z"), false},
        {"another cashier", identity("2026-12-14T09:00:00.000-03:00", 3290, 2), false},
        {"another number", identity("2026-12-14T09:00:00.000-03:00", 3290, 1, 8), false},
        {"no creation time", SaleIdentity{.id = 7, .totalCents = 3290, .cashierId = 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kept.isSameSaleAs(c.other), c.same);
        EXPECT_EQ(c.other.isSameSaleAs(kept), c.same);
    }
}

// An account kept without the zone beside a time written with one cannot tell another wall clock
// from the same instant written in another zone: it may still be the sale's.
TEST(SaleIdentityTest, MayBeTheSaleWhereOnlyOneCreationTimeNamesItsZone) {
    const SaleIdentity kept = identity("2026-12-14T09:00:00.000");
    const struct {
        const char* name;
        SaleIdentity other;
        bool mayBe;
    } cases[] = {
        {"the same wall clock with its offset", identity("2026-12-14T09:00:00.000-03:00"), true},
        {"another wall clock in UTC", identity("2026-12-14T12:00:00.000Z"), true},
        {"another wall clock without a zone", identity("2026-12-14T12:00:00.000"), false},
        {"another cashier", identity("2026-12-14T12:00:00.000Z", 3290, 2), false},
        {"another number", identity("2026-12-14T12:00:00.000Z", 3290, 1, 8), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kept.mayBeSameSaleAs(c.other), c.mayBe);
        EXPECT_EQ(c.other.mayBeSameSaleAs(kept), c.mayBe);
    }
    EXPECT_FALSE(
        identity("2026-12-14T09:00:00.000-03:00").mayBeSameSaleAs(identity("2026-12-14T09:00:00.000Z")));
}

TEST(SaleIdentityTest, IsKeptWithTheZoneItsCreationWasWrittenIn) {
    for (const char* createdAt :
         {"2026-12-14T09:00:00.000-03:00", "2026-12-14T12:00:00.000Z", "2026-12-14T09:00:00.000"}) {
        SCOPED_TRACE(createdAt);
        const SaleIdentity kept = identity(createdAt);
        EXPECT_EQ(kept.toJson()["created_at"], createdAt);
        const std::optional<SaleIdentity> read = SaleIdentity::fromJson(kept.toJson());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->createdAt->timeSpec(), kept.createdAt->timeSpec());
        EXPECT_EQ(*read, kept);
    }
}

} // namespace
