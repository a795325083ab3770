#pragma once

#include <QString>

namespace platform {

// The folders where the application keeps its files. Each can be moved by an environment
// variable (tests and the demo use them to stay out of the user's real folders):
// QUORVEL_DOCUMENTS_DIR and QUORVEL_APPDATA_DIR.
class UserFolders final {
public:
    // The user's Documents folder, home of the local store. Created when missing.
    static QString documents();
    // The application's own data folder, home of the fiscal XML files. Created when missing.
    static QString applicationData();
};

} // namespace platform
