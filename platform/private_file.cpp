/*
 * Writes a user-private file by making its folder private first, then replacing the content and
 * syncing its name through the local FileSystem.
 */
#include "platform/private_file.h"

#include "platform/file_system.h"

namespace platform {

std::string writePrivateFile(const std::filesystem::path& file, const std::string& content) {
    if (const std::string refused = createPrivateFolder(file.parent_path()); !refused.empty())
        return refused;
    const std::shared_ptr<FileSystem> files = FileSystem::local();
    FileOutcome refused = files->replace(file, content);
    // The sync runs only after a successful replace; its failure is reported although the content
    // is already replaced.
    if (!refused)
        refused = files->syncName(file);
    return refused ? refused->message : std::string();
}

} // namespace platform
