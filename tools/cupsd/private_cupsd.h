#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace cupsd {

// A CUPS server of its own: cupsd in the foreground with its configuration, socket, spool,
// cache and logs in a private folder, listening only on a unix socket there. Points
// CUPS_SERVER at that socket, so libcups and the command-line tools of this process (and of
// the processes it starts) talk to it. Throws std::runtime_error, with the end of its error
// log, when cupsd does not come up, and, when run as root, when the user "lp" that runs its
// backends cannot pass through the folder or a folder above it (naming that folder). Stopping it stops the
// server and forgets CUPS_SERVER.
class PrivateCupsd {
public:
    // Keeps everything in a fresh temporary folder, removed when the server stops.
    PrivateCupsd();
    // Keeps everything in `folder` (created when missing), which stays for a look at the logs.
    explicit PrivateCupsd(std::filesystem::path folder);
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // The socket to give CUPS_SERVER in other processes.
    const std::string& socket() const { return m_socket; }

    // Adds an enabled raw queue `name` that sends its jobs to 127.0.0.1:`port`.
    void addRawQueue(const std::string& name, int port);
    void removeQueue(const std::string& name);
    // Stops queue `name` and makes it refuse new jobs, as a printer taken out of service;
    // startQueue() puts it back.
    void stopQueue(const std::string& name);
    void startQueue(const std::string& name);
    // The titles of the jobs the server has completed, oldest first.
    std::vector<std::string> completedJobTitles() const;
    // The titles of the jobs the server holds that are not done yet (pending, held or printing).
    std::vector<std::string> activeJobTitles() const;

private:
    void start();
    void refuseFolderTheBackendCannotReach();
    void stop();
    std::string errorLogTail() const;

    std::filesystem::path m_folder;
    bool m_ownsFolder;
    std::string m_socket;
    pid_t m_pid = -1;
};

} // namespace cupsd
