#include "platform/secret_store.h"

#include "platform/key_file_secret_store.h"
#include "platform/keychain_secret_store.h"
#include "platform/layered_secret_store.h"
#include "platform/user_folders.h"

namespace platform {
namespace {

// Long enough for a keychain that asks nothing of the user, short enough that a machine
// without one starts at once after it.
constexpr std::chrono::milliseconds kKeychainTimeout{3000};

} // namespace

std::unique_ptr<SecretStore> createSecretStore() {
    auto keyFiles = std::make_unique<KeyFileSecretStore>(UserFolders::configuration());
    if (qEnvironmentVariable("QUORVEL_SECRET_STORE") == QLatin1String("file"))
        return keyFiles;
    return std::make_unique<LayeredSecretStore>(
        std::make_unique<KeychainSecretStore>(QStringLiteral("Quorvel"), kKeychainTimeout),
        std::move(keyFiles));
}

} // namespace platform
