/*
 * Runs a cupsd of its own and points this process's CUPS clients at it. start() lays out a folder
 * with subfolders and two configuration files, and as root checks that the backend user can reach
 * that folder. It then spawns cupsd in the foreground with signals reset and waits until its unix
 * socket accepts connections. Finally it sets CUPS_SERVER and resets libcups to it. Queue changes
 * run the CUPS command-line tools through the shell, and these find the server through
 * CUPS_SERVER; job listings use libcups on the default connection. stop() runs from the destructor
 * and on each failure in start().
 */
#include "tools/cupsd/private_cupsd.h"

#include "tools/cupsd/folder_passage.h"

#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace cupsd {
namespace {

// Run by root, the server hands each job to its backend as this user, which opens the job's
// file in the spool folder.
const std::string kBackendUser = "lp";

// Lists the jobs of all destinations, not only the caller's, on the default connection, which
// follows CUPS_SERVER as set in start(). A failed request returns a negative count and so gives no
// titles.
std::vector<std::string> jobTitles(int which) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, which);
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i)
        titles.emplace_back(jobs[i].title);
    cupsFreeJobs(count, jobs);
    return titles;
}

// A successful connect means cupsd is listening on the socket. The connection is closed at once.
bool accepts(const std::string& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The last byte of sun_path keeps the zero from value-initialization, so a path that is too
    // long is cut but still terminated.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// The command runs through the shell. Any nonzero status, including a command that is not found,
// throws with the command's text.
void run(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

} // namespace

namespace fs = std::filesystem;

PrivateCupsd::PrivateCupsd() : m_ownsFolder(true) {
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the created
    // folder's name.
    std::string pattern = (fs::temp_directory_path() / "quorvel-cupsd-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder for cupsd");
    m_folder = pattern;
    start();
}

PrivateCupsd::PrivateCupsd(fs::path folder) : m_folder(std::move(folder)), m_ownsFolder(false) {
    fs::create_directories(m_folder);
    start();
}

void PrivateCupsd::start() {
    const fs::path root = m_folder;
    // The backend runs as an unprivileged user and must reach the spooled files.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // cups-files.conf names these folders, and they must exist before cupsd starts.
    for (const char* dir : {"conf", "spool", "cache", "state", "tmp", "log"})
        fs::create_directories(root / dir);
    // This runs before cupsd is spawned, so a refusal leaves no server running.
    refuseFolderTheBackendCannotReach();
    m_socket = (root / "cups.sock").string();
    // Listen takes only the socket path, so the server opens no network port. The Location and
    // Policy blocks let any client on the socket do anything, and DefaultAuthType None asks for no
    // login.
    writeFile(root / "cupsd.conf",
              "Listen " + m_socket +
                  "\nLogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                  "    Allow all\n  </Limit>\n</Policy>\n");
    // Every path the server keeps lies below the folder. The file also names the user that runs
    // backends.
    writeFile(root / "cups-files.conf",
              "ServerRoot " + (root / "conf").string() + "\nRequestRoot " + (root / "spool").string() +
                  "\nCacheDir " + (root / "cache").string() + "\nStateDir " + (root / "state").string() +
                  "\nTempDir " + (root / "tmp").string() + "\nPrintcap " + (root / "printcap").string() +
                  "\nUser " + kBackendUser + "\nErrorLog " + (root / "log/error_log").string() +
                  "\nAccessLog " + (root / "log/access_log").string() + "\nPageLog " +
                  (root / "log/page_log").string() + "\n");
    const std::string conf = (root / "cupsd.conf").string();
    const std::string files = (root / "cups-files.conf").string();
    char* argv[] = {const_cast<char*>("cupsd"),
                    const_cast<char*>("-f"),
                    const_cast<char*>("-c"),
                    const_cast<char*>(conf.c_str()),
                    const_cast<char*>("-s"),
                    const_cast<char*>(files.c_str()),
                    nullptr};
    // cupsd starts with every signal at its default and none blocked, whatever the caller
    // blocked for itself: it must end when told to.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Without these flags, the mask and the default set above are not applied.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // posix_spawnp searches PATH for cupsd, and the child receives this process's environment. -f
    // keeps cupsd in the foreground, so m_pid is the server itself and stop() can signal and reap
    // it.
    const int spawned = posix_spawnp(&m_pid, "cupsd", nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        // Resetting m_pid keeps stop() from signalling a pid that was never set.
        m_pid = -1;
        stop();
        throw std::runtime_error("cupsd could not be started (is the cups-daemon package installed?)");
    }
    // Polls up to 100 times, 50 ms apart, so the wait lasts about five seconds at most.
    for (int attempt = 0; attempt < 100 && !accepts(m_socket); ++attempt)
        ::usleep(50'000);
    // A last check after the loop covers a server that came up during the final sleep.
    if (!accepts(m_socket)) {
        // The log is read before stop(), which removes a temporary folder and the log with it.
        const std::string log = errorLogTail();
        stop();
        throw std::runtime_error("cupsd did not come up: " + log);
    }
    ::setenv("CUPS_SERVER", m_socket.c_str(), 1);
    // Passing nullptr makes libcups forget any server it held and take the default again, which
    // now comes from CUPS_SERVER.
    cupsSetServer(nullptr);
}

// The server itself sees to the folders below its own; above it, a folder the backend cannot
// pass through would hold every job for good.
void PrivateCupsd::refuseFolderTheBackendCannotReach() {
    // Only root can take on another user, so otherwise the check is skipped.
    if (::geteuid() != 0)
        return;
    if (const auto blocked = firstFolderBlocking(m_folder, kBackendUser)) {
        // No cupsd runs yet, so this stop() only resets the environment and removes a temporary
        // folder.
        stop();
        throw std::runtime_error(
            "user " + kBackendUser + ", which runs the print server's backends, cannot pass through " +
            blocked->string() + ": every job would be held (let it through, for example: chgrp " +
            kBackendUser + " and chmod g+x on that folder)");
    }
}

PrivateCupsd::~PrivateCupsd() {
    stop();
}

void PrivateCupsd::stop() {
    // Setting m_pid to -1 afterwards makes a second call send no signal. waitpid reaps the child
    // before the pid is forgotten.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    ::unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    if (m_ownsFolder) {
        std::error_code ignored;
        // Removal errors are ignored, since stop() also runs from the destructor.
        fs::remove_all(m_folder, ignored);
    }
}

void PrivateCupsd::addRawQueue(const std::string& name, int port) {
    // -E enables the queue and makes it accept jobs. lpadmin's error output is discarded, but a
    // nonzero exit still throws.
    run("lpadmin -p " + name + " -E -v socket://127.0.0.1:" + std::to_string(port) + " 2>/dev/null");
}

void PrivateCupsd::removeQueue(const std::string& name) {
    run("lpadmin -x " + name);
}

void PrivateCupsd::stopQueue(const std::string& name) {
    // Disabling stops printing, and rejecting refuses new jobs. startQueue() undoes both in the
    // reverse order.
    run("cupsdisable " + name);
    run("cupsreject " + name);
}

void PrivateCupsd::startQueue(const std::string& name) {
    run("cupsaccept " + name);
    run("cupsenable " + name);
}

std::vector<std::string> PrivateCupsd::completedJobTitles() const {
    return jobTitles(CUPS_WHICHJOBS_COMPLETED);
}

std::vector<std::string> PrivateCupsd::activeJobTitles() const {
    return jobTitles(CUPS_WHICHJOBS_ACTIVE);
}

// Returns at most the last 2000 characters of the error log, or an empty text when the log cannot
// be read.
std::string PrivateCupsd::errorLogTail() const {
    std::ifstream log(m_folder / "log" / "error_log");
    std::stringstream text;
    text << log.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

} // namespace cupsd
