/*
 * Starts a private CUPS server as root and checks two cases: it refuses a folder whose parent the
 * "lp" backends cannot pass through, and it prints once group lp may pass. SetUp leaves the parent
 * folder with owner-only permissions. The second test then opens the parent to group lp, starts
 * the server, adds a raw queue aimed at a fake printer and compares the bytes that printer
 * receives.
 */
#include "tools/cupsd/private_cupsd.h"

#include "support/temp_folder.h"
#include "tools/fakeprinter/fake_printer.h"

#include <cups/cups.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Run by root, the server hands its jobs to backends running as "lp", which open each job's
// file under the server's folder.
class PrivateCupsdAsRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only a server run by root hands its jobs to another user";
        // Owner-only permissions leave group and others without search rights on the parent, which
        // is the case the first test expects the server to refuse.
        fs::permissions(m_parent.path(), fs::perms::owner_all);
    }
    fs::path folder() const { return m_parent.path() / "cups"; }

    testsupport::TempFolder m_parent;
};

// One raw job to `queue` of the server CUPS_SERVER names.
void printRaw(const std::string& queue, const std::string& bytes) {
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), "probe", 0, nullptr);
    // A fatal assertion here returns only from this helper, so the calling test goes on and waits
    // for a job that was never sent.
    ASSERT_GT(job, 0) << cupsLastErrorString();
    ASSERT_EQ(cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, "probe", CUPS_FORMAT_RAW, 1),
              HTTP_STATUS_CONTINUE);
    ASSERT_EQ(cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()), HTTP_STATUS_CONTINUE);
    ASSERT_EQ(cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()), IPP_STATUS_OK) << cupsLastErrorString();
}

TEST_F(PrivateCupsdAsRootTest, RefusesToStartUnderAFolderItsBackendsCannotPassAndNamesIt) {
    try {
        cupsd::PrivateCupsd server(folder());
        ADD_FAILURE() << "started where every job would be held";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        // The message must name the parent folder followed by a colon; an exception of another
        // type is not caught here and fails the test.
        EXPECT_NE(text.find("through " + m_parent.path().string() + ":"), std::string::npos) << text;
    }
}

TEST_F(PrivateCupsdAsRootTest, PrintsUnderAFolderGroupLpMayPassThrough) {
    const group* lp = ::getgrnam("lp");
    ASSERT_NE(lp, nullptr);
    ASSERT_EQ(::chown(m_parent.path().c_str(), 0, lp->gr_gid), 0);
    // Only search rights are added, so group lp may pass through the parent but cannot list it.
    fs::permissions(m_parent.path(), fs::perms::group_exec, fs::perm_options::add);

    cupsd::PrivateCupsd server(folder());
    fakeprinter::FakePrinter printer;
    server.addRawQueue("PROBE", printer.listenTcp());
    printRaw("PROBE", "\x1b@probe");
    const std::vector<std::string> jobs = printer.waitForFinishedConnections(1, 20s);
    ASSERT_EQ(jobs.size(), 1u);
    // The exact match shows that the raw queue passed the job's bytes through unchanged.
    EXPECT_EQ(jobs[0], "\x1b@probe");
}

} // namespace
