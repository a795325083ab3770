#pragma once

#include <QString>

namespace platform {

// The folders where the application keeps its files. Each can be moved by an environment
// variable (tests and the demo use them to stay out of the user's real folders):
// QUORVEL_DOCUMENTS_DIR, QUORVEL_APPDATA_DIR and QUORVEL_CONFIG_DIR. A folder the application
// creates, and every folder it creates above it, is private to the user (createPrivateFolder);
// one that exists is left as it is.
class UserFolders final {
public:
    // The user's Documents folder, home of the local store. Created when missing.
    static QString documents();
    // The application's own data folder, home of the fiscal XML files. Created when missing.
    static QString applicationData();
    // The application's configuration folder of the user, home of the key file that stands
    // in for the system keychain where none answers. Created when missing.
    static QString configuration();

    // Makes the application's own folders private to the user (restrictToUser), whatever mode an
    // earlier version made them with: the application-data and configuration folders at their usual
    // places, which bear the application's name. A folder an environment variable names, chosen
    // by the user, is left as it is, and so is the Documents folder, which is the user's own.
    // What cannot be changed is written to the log.
    static void restrictOwnFolders();
};

} // namespace platform
