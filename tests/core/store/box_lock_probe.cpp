// Opens the box "probe" in the folder given as the only argument, as a second running
// instance would. Exit status: 0 opened, 2 refused as locked (the message on stdout), 1 other.
#include "core/store/adapter_registry.h"
#include "core/store/box.h"
#include "core/store/store_error.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 1;
    store::AdapterRegistry adapters;
    try {
        store::Box::open(QString::fromLocal8Bit(argv[1]), QStringLiteral("probe"), QByteArray(32, 'k'),
                         adapters);
        return 0;
    } catch (const store::StoreError& error) {
        std::puts(error.what());
        return error.code() == store::StoreError::Code::Locked ? 2 : 1;
    }
}
