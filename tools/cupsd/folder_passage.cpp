/*
 * Finds the first folder on a path that a given user cannot pass through. It forks a child that
 * takes on the user's uid, gid and supplementary groups, then calls access(X_OK) on each folder
 * from the root down. The child reports through its exit status: 0 when all folders pass,
 * otherwise the 1-based position of the blocked folder. Status 255 is kept for a failure to switch
 * user.
 */
#include "tools/cupsd/folder_passage.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace cupsd {
namespace {

namespace fs = std::filesystem;

// The child's exit status tells the way's first blocked folder by its position, counted from 1.
constexpr int kCheckFailed = 255;

struct User {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

User lookUp(const std::string& name) {
    passwd entry{};
    passwd* found = nullptr;
    // The passwd strings go into a fixed 16 KiB buffer. A lookup error and a missing user both
    // throw.
    std::vector<char> buffer(16384);
    if (::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        throw std::runtime_error("no user " + name + " on this system");
    User user{entry.pw_uid, entry.pw_gid, std::vector<gid_t>(64)};
    int count = static_cast<int>(user.groups.size());
    // When 64 slots are too few, getgrouplist returns -1 and sets count to the number needed, so
    // one resize and a second call fetch them all. The final resize trims the vector to the real
    // count.
    if (::getgrouplist(name.c_str(), user.gid, user.groups.data(), &count) < 0) {
        user.groups.resize(static_cast<std::size_t>(count));
        ::getgrouplist(name.c_str(), user.gid, user.groups.data(), &count);
    }
    user.groups.resize(static_cast<std::size_t>(count));
    return user;
}

// "/", then each folder below it down to `folder`.
std::vector<std::string> way(const fs::path& folder) {
    std::vector<std::string> folders;
    fs::path step;
    // Run from /home, "srv/./q/" gives "/", "/home", "/home/srv" and "/home/srv/q". The empty last
    // part that a trailing slash yields is skipped.
    for (const fs::path& part : fs::absolute(folder).lexically_normal()) {
        step /= part;
        if (!part.empty())
            folders.push_back(step.string());
    }
    return folders;
}

} // namespace

std::optional<fs::path> firstFolderBlocking(const fs::path& folder, const std::string& userName) {
    const User user = lookUp(userName);
    const std::vector<std::string> folders = way(folder);
    // Positions run up to folders.size() and must stay below 255 so they are not mistaken for a
    // failed switch.
    if (folders.size() >= kCheckFailed)
        throw std::runtime_error("too deep to check: " + folder.string());
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot check the way to " + folder.string());
    if (child == 0) {
        // Groups come first, then gid, then uid, because once the uid is dropped the child can no
        // longer change the others.
        if (::setgroups(user.groups.size(), user.groups.data()) != 0 || ::setgid(user.gid) != 0 ||
            ::setuid(user.uid) != 0)
            ::_exit(kCheckFailed);
        // access() checks the real ids, which setuid from root has also set to the user's.
        for (std::size_t i = 0; i < folders.size(); ++i)
            if (::access(folders[i].c_str(), X_OK) != 0)
                ::_exit(static_cast<int>(i + 1));
        ::_exit(0);
    }
    int status = 0;
    // A child killed by a signal, or one that could not switch user, makes the whole check fail.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == kCheckFailed)
        throw std::runtime_error("cannot check as user " + userName + " the way to " + folder.string());
    const int blocked = WEXITSTATUS(status);
    return blocked == 0 ? std::nullopt
                        : std::optional<fs::path>(folders[static_cast<std::size_t>(blocked - 1)]);
}

} // namespace cupsd
