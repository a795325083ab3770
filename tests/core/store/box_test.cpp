/*
 * Drives Box through a real temporary folder and, where a failure must be forced, through
 * FakeFileSystem, checking that what a write acknowledges is what a later opening reads back. The
 * fixture opens the box "probe" in its TempFolder with one fixed key. It reads the raw file only
 * to find frame boundaries, to cut or flip bytes, and to look for plain text. Tests cover value
 * round trips, write order, torn and corrupt tails, files set aside when undecodable, the lock
 * against a second process, compaction at opening and its failures, and refused writes on a full
 * disk. Apart from the lock test, a box is destroyed before the next opening, since an open box
 * refuses a second opener.
 */
#include "core/store/adapter_registry.h"
#include "core/store/box.h"
#include "core/store/store_error.h"
#include "platform/files/fake_file_system.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include <csignal>
#include <map>
#include <set>
#include <sys/resource.h>

namespace {

using store::Box;
using store::StoreError;
using store::StoreValue;
using Kind = platform::FileFailure::Kind;

// Every box here is opened with this 32-byte key unless a test passes another; a box written under
// a different key cannot be decoded with it.
const QByteArray kKey(32, 'k');

class BoxTest : public testing::Test {
protected:
    QString folder() const { return QString::fromStdString(m_temp.path().string()); }
    std::filesystem::path boxFile() const { return m_temp.file("probe.box"); }
    // Uses the local file system unless a FakeFileSystem is passed to inject failures; every
    // opening shares the fixture's AdapterRegistry.
    std::unique_ptr<Box> open(const QByteArray& key = kKey,
                              std::shared_ptr<platform::FileSystem> files = platform::FileSystem::local()) {
        return Box::open(folder(), QStringLiteral("probe"), key, m_adapters, std::move(files));
    }
    QStringList setAside() const {
        // Names of files set aside as unreadable; an empty list means the box kept its file.
        return QDir(folder()).entryList({QStringLiteral("probe.box.unreadable-*")}, QDir::Files);
    }
    // Start offsets of the frames after the header, read from their length prefixes.
    std::vector<std::size_t> frameOffsets() const {
        const std::string bytes = testsupport::readFile(boxFile());
        std::vector<std::size_t> offsets;
        // Each length prefix is four bytes, of which only the low three are read, little-endian.
        auto lengthAt = [&](std::size_t at) {
            return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
                   static_cast<unsigned char>(bytes[at + 2]) << 16;
        };
        // If the key-check frame's length were 40, the first value frame would start at 8 + 4 + 40
        // = 52.
        std::size_t at = 8 + 4 + lengthAt(8); // magic, then the key-check frame
        while (at < bytes.size()) {
            offsets.push_back(at);
            // The next frame starts 4 prefix bytes plus the read length further on.
            at += 4 + lengthAt(at);
        }
        return offsets;
    }
    // Three calls leave three value frames after the key-check frame, which the corruption tests
    // count on.
    void writeThree() {
        auto box = open();
        box->write(QStringLiteral("a"), 1);
        box->write(QStringLiteral("b"), 2);
        box->write(QStringLiteral("c"), 3);
    }

    testsupport::TempFolder m_temp;
    store::AdapterRegistry m_adapters;
};

// One value of each kind, including a date-time with milliseconds and JSON holding a null and a
// whole-valued float, so that kinds must survive the file.
const std::vector<std::pair<QString, StoreValue>> kValues = {
    {QStringLiteral("null"), StoreValue()},
    {QStringLiteral("companyId"), StoreValue(42)},
    {QStringLiteral("float"), StoreValue(5.0)},
    {QStringLiteral("authToken"), StoreValue(QStringLiteral("Bearer abc"))},
    {QStringLiteral("flag"), StoreValue(false)},
    {QStringLiteral("when"), StoreValue(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120)))},
    {QStringLiteral("companies"),
     StoreValue::fromJson(nlohmann::json::parse(R"([{"id":1,"x":null,"y":2.0}])"))},
};

TEST_F(BoxTest, WriteIsReadAtOnceAndAfterReopeningWithItsKind) {
    {
        auto box = open();
        for (const auto& [key, value] : kValues) {
            box->write(key, value);
            // Checked straight after the write here, and again below after reopening from the
            // file.
            EXPECT_EQ(box->read(key), value) << key.toStdString();
        }
        EXPECT_TRUE(box->read(QStringLiteral("never written")).isNull());
    }
    auto box = open();
    for (const auto& [key, value] : kValues) {
        EXPECT_EQ(box->read(key).kind(), value.kind()) << key.toStdString();
        EXPECT_EQ(box->read(key), value) << key.toStdString();
    }
}

// The folder path holds non-ASCII characters, which the opening must pass to the file system
// without loss.
TEST_F(BoxTest, OpensInAFolderWithAnAccentedName) {
    const QString accented = folder() + QStringLiteral("/Documentos de José");
    QDir().mkpath(accented);
    Box::open(accented, QStringLiteral("probe"), kKey, m_adapters)->write(QStringLiteral("a"), 1);
    EXPECT_EQ(Box::open(accented, QStringLiteral("probe"), kKey, m_adapters)->read(QStringLiteral("a")),
              StoreValue(1));
}

// 2001 writes to one key: after reopening, the last one, -1, must be what is read.
TEST_F(BoxTest, LaterWritesWinInCallOrder) {
    {
        auto box = open();
        for (int i = 0; i < 2000; ++i)
            box->write(QStringLiteral("cashierID"), i);
        box->write(QStringLiteral("cashierID"), -1);
    }
    EXPECT_EQ(open()->read(QStringLiteral("cashierID")), StoreValue(-1));
}

TEST_F(BoxTest, CutTailOpensWithTheWritesBeforeIt) {
    writeThree();
    const std::string whole = testsupport::readFile(boxFile());
    // Where the third frame starts; every cut below falls after it, so only that frame is torn.
    const std::size_t lastFrame = frameOffsets().back();
    // The first cut, at lastFrame + 1, falls inside the four-byte length prefix; the next, at
    // lastFrame + 8, inside the frame's body, and so on in steps of 7.
    for (std::size_t size = lastFrame + 1; size < whole.size();
         size += 7) { // inside the length, then the frame
        SCOPED_TRACE(size);
        testsupport::writeFile(boxFile(), whole.substr(0, size));
        auto box = open();
        EXPECT_EQ(box->read(QStringLiteral("b")), StoreValue(2));
        EXPECT_TRUE(box->read(QStringLiteral("c")).isNull());
        // Opening trims the torn bytes, leaving the file exactly as long as the two whole frames
        // before them.
        EXPECT_EQ(std::filesystem::file_size(boxFile()), lastFrame);
    }
    open()->write(QStringLiteral("d"), 4); // appended after the cut, so it survives
    auto box = open();
    EXPECT_EQ(box->read(QStringLiteral("a")), StoreValue(1));
    EXPECT_EQ(box->read(QStringLiteral("d")), StoreValue(4));
    // A torn tail is trimmed in place and is no reason to set the file aside.
    EXPECT_TRUE(setAside().isEmpty());
}

TEST_F(BoxTest, CorruptedMiddleFrameOpensWithTheWritesBeforeIt) {
    writeThree();
    const std::vector<std::size_t> frames = frameOffsets();
    ASSERT_EQ(frames.size(), 3u);
    std::string bytes = testsupport::readFile(boxFile());
    // Flips one bit 30 bytes into the second frame, so that frame can no longer be decoded.
    bytes[frames[1] + 30] ^= 0x01;
    testsupport::writeFile(boxFile(), bytes);

    auto box = open();
    EXPECT_EQ(box->read(QStringLiteral("a")), StoreValue(1));
    EXPECT_TRUE(box->read(QStringLiteral("b")).isNull());
    // The third frame is intact but lost too: loading stops at the first bad frame, and the file
    // is cut back to where that frame started.
    EXPECT_TRUE(box->read(QStringLiteral("c")).isNull());
    EXPECT_EQ(std::filesystem::file_size(boxFile()), frames[1]);
}

TEST_F(BoxTest, UndecodableFileIsSetAsideAndTheBoxOpensEmpty) {
    // Two ways to leave a file the box cannot decode: bytes that are no box at all, and a box
    // written under another key.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"not a box", [&] { testsupport::writeFile(boxFile(), "garbage that is no box at all"); }},
        {"another key", [&] { open(QByteArray(32, 'x'))->write(QStringLiteral("a"), 1); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Each case starts with neither a box file nor a set-aside file, so exactly one set-aside
        // copy is expected after it.
        std::filesystem::remove(boxFile());
        for (const QString& file : setAside())
            QFile::remove(QDir(folder()).filePath(file));
        damage();
        const std::string original = testsupport::readFile(boxFile());
        {
            auto box = open();
            EXPECT_TRUE(box->read(QStringLiteral("a")).isNull());
            // Writing into the fresh box shows that it opened usable, not only readable.
            box->write(QStringLiteral("a"), 2);
        }
        ASSERT_EQ(setAside().size(), 1);
        // The set-aside copy is byte for byte the damaged file, so nothing in it is lost.
        EXPECT_EQ(testsupport::readFile(m_temp.file(setAside().first().toStdString())), original);
        EXPECT_EQ(open()->read(QStringLiteral("a")), StoreValue(2));
    }
}

TEST_F(BoxTest, FileHoldsNoKeyOrValueInTheClear) {
    const QString secrets[] = {QStringLiteral("token-7f3a9c"), QStringLiteral("csc-token-51d2"),
                               QStringLiteral("activation-code-88ab")};
    {
        auto box = open();
        box->write(QStringLiteral("authToken"), secrets[0]);
        box->write(QStringLiteral("company"),
                   StoreValue::Map{{QStringLiteral("csc_token"), secrets[1]},
                                   {QStringLiteral("sat_activation_code"), secrets[2]}});
        // The map is one value, so the two writes make two frames.
        EXPECT_EQ(frameOffsets().size(), 2u);
    }
    // Only the owner may read and write the file.
    EXPECT_EQ(std::filesystem::status(boxFile()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string raw = testsupport::readFile(boxFile());
    // The key name is searched for as well as the values, both as UTF-8 and as raw UTF-16, since
    // either encoding would show text in the clear.
    for (const QString& clear : {secrets[0], secrets[1], secrets[2], QStringLiteral("authToken")}) {
        EXPECT_EQ(raw.find(clear.toStdString()), std::string::npos) << clear.toStdString();
        const QByteArray utf16(reinterpret_cast<const char*>(clear.utf16()), clear.size() * 2);
        EXPECT_EQ(raw.find(utf16.toStdString()), std::string::npos) << clear.toStdString();
    }
}

TEST_F(BoxTest, SecondOpenerGetsAClearErrorUntilTheBoxCloses) {
    // Runs the program whose path BOX_LOCK_PROBE gives as a separate process on this folder; it
    // exits with 2 and prints the error when the box is locked.
    auto probe = [&] {
        QProcess process;
        process.start(QStringLiteral(BOX_LOCK_PROBE), {folder()});
        EXPECT_TRUE(process.waitForFinished(10000));
        return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()));
    };
    {
        auto box = open();
        box->write(QStringLiteral("a"), 1);
        const auto [status, message] = probe();
        EXPECT_EQ(status, 2);
        EXPECT_TRUE(message.contains(QStringLiteral("already in use by another running instance")))
            << message.toStdString();
        // A second Box in the same process is refused in the same way as another process.
        try {
            open();
            ADD_FAILURE() << "opened the box twice";
        } catch (const store::StoreError& error) {
            EXPECT_EQ(error.code(), store::StoreError::Code::Locked);
        }
        // The refusals leave the first box working.
        EXPECT_EQ(box->read(QStringLiteral("a")), StoreValue(1));
    }
    // Once the first box is destroyed, its lock is released and the probe can open the box.
    EXPECT_EQ(probe().first, 0);
    EXPECT_EQ(open()->read(QStringLiteral("a")), StoreValue(1));
}

TEST_F(BoxTest, FileGrownWellPastItsValuesIsCompactedAtOpening) {
    const QString filler(200, QLatin1Char('x'));
    {
        auto box = open();
        // 1000 overwrites of a value over 200 characters long leave the file far larger than the
        // one value it still holds.
        for (int i = 0; i < 1000; ++i)
            box->write(QStringLiteral("operatorName"), filler + QString::number(i));
        box->write(QStringLiteral("companyId"), 7);
    }
    const auto grown = std::filesystem::file_size(boxFile());
    {
        auto box = open();
        // Opening compacts the file to under a hundredth of its grown size while keeping the last
        // value written.
        EXPECT_LT(std::filesystem::file_size(boxFile()), grown / 100);
        EXPECT_EQ(box->read(QStringLiteral("operatorName")), StoreValue(filler + QStringLiteral("999")));
        box->write(QStringLiteral("cashierID"), 3);
    }
    auto box = open();
    EXPECT_EQ(box->read(QStringLiteral("companyId")), StoreValue(7));
    EXPECT_EQ(box->read(QStringLiteral("cashierID")), StoreValue(3));
    // After compaction and one more write, only the three live keys have frames.
    EXPECT_EQ(frameOffsets().size(), 3u);
}

TEST_F(BoxTest, ACompactionThatFailsAtAnyStepLeavesNoAcknowledgedWriteBehind) {
    using Step = testsupport::FakeFileSystem::Step;
    const QString filler(200, QLatin1Char('x'));
    // Each case makes one file-system step fail from the compaction's own call of it, and says
    // whether the compacted file had already taken the name when the failure struck.
    struct Case {
        const char* name;
        Step step;     // fails from the replacement on, until mended
        int firstCall; // the replacement's own call of that step
        bool replaced; // the new file took the name
    };
    // Rows follow the compaction's order: put the new file in place, sync the folder, then open
    // the new file.
    const Case cases[] = {
        // The loading syncs the name and opens the file once before the compaction does.
        {"new file not put in place", Step::Replace, 1, false},
        {"folder sync after the rename", Step::NameSync, 2, true},
        {"opening of the new file", Step::Open, 2, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::filesystem::remove(boxFile());
        std::vector<std::pair<QString, StoreValue>> overwrites;
        for (int i = 0; i < 1000; ++i)
            overwrites.emplace_back(QStringLiteral("operatorName"), filler + QString::number(i));
        // A single writeAll of 1000 overwrites grows the file enough for the next opening to
        // compact it.
        open()->writeAll(std::move(overwrites));
        const auto grown = std::filesystem::file_size(boxFile());
        auto disk = std::make_shared<testsupport::FakeFileSystem>();
        // Only the compacting opening and the writes after it use the fake disk; the first and the
        // last openings use the local file system.
        disk->failFrom(each.step, each.firstCall);
        std::map<QString, StoreValue> acknowledged;
        auto box = open(kKey, disk);
        // A smaller file shows that the compacted file took the name; a failed replacement leaves
        // the grown file.
        EXPECT_EQ(std::filesystem::file_size(boxFile()) < grown, each.replaced);
        // Written through the old, unlinked file, a write would be acknowledged and gone.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Two attempts, because the step keeps failing until mended: once the name was
            // replaced, each write must throw rather than reach the old file; otherwise both
            // succeed on the old file, which still holds the name.
            try {
                box->write(QStringLiteral("cashierID"), attempt);
                acknowledged[QStringLiteral("cashierID")] = attempt;
                EXPECT_EQ(box->read(QStringLiteral("cashierID")), StoreValue(attempt));
                EXPECT_FALSE(each.replaced) << "acknowledged before the new file was ready";
            } catch (const StoreError& error) {
                EXPECT_TRUE(each.replaced) << error.what();
                EXPECT_EQ(error.code(), StoreError::Code::Io);
                // The injected failure surfaces with the system's I/O error text.
                EXPECT_NE(std::string(error.what()).find("Input/output error"), std::string::npos);
                EXPECT_TRUE(box->read(QStringLiteral("cashierID")).isNull());
            }
        }
        // After mending, the same box writes again without being reopened.
        disk->mend(each.step);
        box->write(QStringLiteral("idXML"), 77);
        acknowledged[QStringLiteral("idXML")] = 77;
        box.reset();

        auto reopened = open();
        // Only acknowledged writes may come back; a cashierID never acknowledged must read as
        // null.
        for (const QString& key : {QStringLiteral("cashierID"), QStringLiteral("idXML")}) {
            const auto it = acknowledged.find(key);
            EXPECT_EQ(reopened->read(key), it == acknowledged.end() ? StoreValue() : it->second)
                << key.toStdString();
        }
        EXPECT_EQ(reopened->read(QStringLiteral("operatorName")), StoreValue(filler + QStringLiteral("999")));
    }
}

TEST_F(BoxTest, ABoxWhoseNameCannotBeSyncedDoesNotOpen) {
    // An existing file's name may be one a former run replaced and could not sync.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing box" : "new box");
        std::filesystem::remove(boxFile());
        if (existing)
            open()->write(QStringLiteral("a"), 1);
        auto disk = std::make_shared<testsupport::FakeFileSystem>();
        // Fails the first name sync, the one the opening makes, so the opening must throw for a
        // new box and for an existing one alike.
        disk->failFrom(testsupport::FakeFileSystem::Step::NameSync, 1);
        try {
            open(kKey, disk);
            ADD_FAILURE() << "opened a box whose writes a power cut could take back";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.code(), StoreError::Code::Io);
        }
        disk->mend(testsupport::FakeFileSystem::Step::NameSync);
        // Once mended, the same fake disk opens the box, and an existing box still holds its
        // value.
        EXPECT_EQ(open(kKey, disk)->read(QStringLiteral("a")), existing ? StoreValue(1) : StoreValue());
    }
}

TEST_F(BoxTest, WriteThatTheFileRefusesFailsAndChangesNothing) {
    auto box = open();
    box->write(QStringLiteral("authToken"), QStringLiteral("old"));

    // Let the file grow by a few bytes only, so the next frame cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored just above, so passing the size limit fails the write with an error
    // instead of ending the test process.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    // Allows 10 bytes past the current size, far short of a frame holding 1000 characters.
    tight.rlim_cur = std::filesystem::file_size(boxFile()) + 10;
    setrlimit(RLIMIT_FSIZE, &tight);
    try {
        box->write(QStringLiteral("authToken"), QString(1000, QLatin1Char('n')));
        ADD_FAILURE() << "a refused write returned normally";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.code(), StoreError::Code::Io);
        EXPECT_EQ(error.fileFailure(), Kind::Other);
        // The message carries the system's text for an over-size file.
        EXPECT_NE(std::string(error.what()).find("File too large"), std::string::npos) << error.what();
    }
    // The limit is restored before the box writes again.
    setrlimit(RLIMIT_FSIZE, &saved);

    // The refused write leaves the old value in memory, and leaves no bytes that would spoil later
    // frames, so the write after it survives reopening.
    EXPECT_EQ(box->read(QStringLiteral("authToken")), StoreValue(QStringLiteral("old")));
    box->write(QStringLiteral("companyId"), 9);
    box.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->read(QStringLiteral("authToken")), StoreValue(QStringLiteral("old")));
    EXPECT_EQ(reopened->read(QStringLiteral("companyId")), StoreValue(9));
}

// A session's life in writes: single keys and whole sessions written together.
using Changes = std::vector<std::pair<QString, StoreValue>>;
// Five writes; the second and the fourth change several keys in one writeAll call.
const std::vector<Changes> kSessionWrites = {
    {{QStringLiteral("operatorName"), QStringLiteral("Ana")}},
    {{QStringLiteral("authToken"), QStringLiteral("token-1")},
     {QStringLiteral("companyId"), 1},
     {QStringLiteral("companies"), StoreValue::fromJson(nlohmann::json::parse(R"([{"id":1},{"id":2}])"))}},
    {{QStringLiteral("cashierID"), 10}},
    {{QStringLiteral("authToken"), QStringLiteral("token-2")}, {QStringLiteral("companyId"), 2}},
    {{QStringLiteral("idXML"), 77}},
};

// Every key that any session write touches, so the checks also cover keys never acknowledged.
std::set<QString> keysOf(const std::vector<Changes>& writes) {
    std::set<QString> keys;
    for (const Changes& changes : writes)
        for (const auto& change : changes)
            keys.insert(change.first);
    return keys;
}

// Each session key must read as its last acknowledged value, or as null if there is none; a partly
// applied writeAll would show up here.
void expectHolds(const Box& box, const std::map<QString, StoreValue>& acknowledged) {
    for (const QString& key : keysOf(kSessionWrites)) {
        const auto it = acknowledged.find(key);
        EXPECT_EQ(box.read(key), it == acknowledged.end() ? StoreValue() : it->second) << key.toStdString();
    }
}

TEST_F(BoxTest, ADiskThatFillsUpAtAnyWriteRefusesItAndTheBoxReopensWithWhatWasAcknowledged) {
    // Write 1 creates the box file; write n > 1 is the session's write n - 1.
    for (int refused = 1; refused <= static_cast<int>(kSessionWrites.size()) + 1; ++refused) {
        // Without room made, the disk stays full, so every write from the refused one on fails;
        // with room made, only the refused one fails. For refused = 3, failed is {3, 4, 5, 6} or
        // {3}.
        for (const bool roomMadeAfterwards : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "refused write " << refused << (roomMadeAfterwards ? ", then room" : ""));
            std::filesystem::remove(boxFile());
            auto disk = std::make_shared<testsupport::FakeFileSystem>();
            // From write number refused on, the fake disk reports that it is full.
            disk->refuseFromWrite(refused);
            std::map<QString, StoreValue> acknowledged;
            std::vector<int> failed;
            try {
                auto box = open(kKey, disk);
                for (int i = 0; i < static_cast<int>(kSessionWrites.size()); ++i) {
                    try {
                        box->writeAll(kSessionWrites[i]);
                        // Only a writeAll that returned is recorded, and then all of its keys at
                        // once.
                        for (const auto& [key, value] : kSessionWrites[i])
                            acknowledged[key] = value;
                    } catch (const StoreError& error) {
                        EXPECT_EQ(error.code(), StoreError::Code::Io);
                        EXPECT_EQ(error.fileFailure(), Kind::DiskFull);
                        // i + 2 turns the session index into the write number, since write 1
                        // created the file.
                        failed.push_back(i + 2);
                        if (roomMadeAfterwards)
                            disk->makeRoom();
                    }
                    expectHolds(*box, acknowledged);
                }
            } catch (const StoreError& error) {
                EXPECT_EQ(refused, 1) << error.what();
                EXPECT_EQ(error.fileFailure(), Kind::DiskFull);
                continue;
            }
            std::vector<int> expected{refused};
            for (int later = refused + 1;
                 !roomMadeAfterwards && later <= static_cast<int>(kSessionWrites.size()) + 1; ++later)
                expected.push_back(later);
            EXPECT_EQ(failed, expected);
            // A fresh opening on the local disk must hold exactly the acknowledged values.
            expectHolds(*open(), acknowledged);
        }
    }
}

TEST_F(BoxTest, BytesOfARefusedWriteThatCannotBeCutOffStopEveryLaterWriteUntilTheyAre) {
    for (const bool cutAllowedLater : {true, false}) {
        SCOPED_TRACE(cutAllowedLater);
        std::filesystem::remove(boxFile());
        auto disk = std::make_shared<testsupport::FakeFileSystem>();
        {
            auto box = open(kKey, disk);
            box->write(QStringLiteral("a"), 1);
            // From the next write on, the disk is full and the torn bytes of a refused write
            // cannot be cut off.
            disk->refuseFromWrite(1);
            disk->refuseTruncation(true);
            EXPECT_THROW(box->write(QStringLiteral("b"), 2), StoreError);
            // Room is made, yet the torn bytes stay where they are.
            disk->makeRoom();
            // Appended after the torn bytes, the frame would be lost at the next opening.
            EXPECT_THROW(box->write(QStringLiteral("c"), 3), StoreError);
            // The refused write left nothing readable in memory.
            EXPECT_TRUE(box->read(QStringLiteral("c")).isNull());
            if (cutAllowedLater) {
                // Once cutting is allowed, the next write is kept, and b's torn bytes do not come
                // back at reopening.
                disk->refuseTruncation(false);
                box->write(QStringLiteral("d"), 4);
            }
        }
        auto reopened = open();
        EXPECT_EQ(reopened->read(QStringLiteral("a")), StoreValue(1));
        EXPECT_TRUE(reopened->read(QStringLiteral("b")).isNull());
        EXPECT_TRUE(reopened->read(QStringLiteral("c")).isNull());
        // Without the cut, d is never written, so the reopened box holds only a.
        EXPECT_EQ(reopened->read(QStringLiteral("d")), cutAllowedLater ? StoreValue(4) : StoreValue());
    }
}

} // namespace
