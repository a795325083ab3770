#pragma once

#include <QByteArray>
#include <QString>

namespace platform {
class SecretStore;
}

namespace store {

// The key of box `boxName`, kept in `secrets` under "box-<boxName>". On first use a new
// random key is made and kept; a kept value that is not a key is replaced (the box sealed
// with it cannot be opened anyway and will be set aside). Throws StoreError (Key) when the
// secret storage neither answers nor keeps the new key.
QByteArray fetchBoxKey(platform::SecretStore& secrets, const QString& boxName);

} // namespace store
