/*
 * An in-memory SecretStore for tests. read and write count every call, even refused ones.
 * unavailable makes both calls fail, while refuseWrites fails only writes. Tests seed or inspect
 * secrets directly.
 */
#pragma once

#include "platform/secret_store.h"

#include <QHash>

namespace testsupport {

// In-memory secret storage with switches that make it unreachable or refuse writes.
class FakeSecretStore final : public platform::SecretStore {
public:
    platform::SecretLookup read(const QString& name) override {
        ++reads;
        if (unavailable)
            return {platform::SecretLookup::Status::Unavailable, {}, QStringLiteral("fake storage is away")};
        if (!secrets.contains(name))
            return {platform::SecretLookup::Status::NotFound, {}, {}};
        return {platform::SecretLookup::Status::Found, secrets.value(name), {}};
    }
    // An empty QString means the write went through; any text is the error. A refused write leaves
    // secrets unchanged.
    QString write(const QString& name, const QByteArray& secret) override {
        ++writes;
        if (unavailable || refuseWrites)
            return QStringLiteral("fake storage refused");
        secrets.insert(name, secret);
        return {};
    }

    QHash<QString, QByteArray> secrets;
    bool unavailable = false;
    bool refuseWrites = false;
    int reads = 0;
    int writes = 0;
};

} // namespace testsupport
