#pragma once

#include "core/store/box.h"

#include <QLatin1String>

#include <optional>

// The application's one box of the local store and the keys of the session it keeps. Every
// screen and service reads and writes the session through `storage()`.
class StorageService final {
public:
    // The name of the box, in the user's Documents folder.
    static inline const QLatin1String kBoxName{"quorvel_pdv"};

    // The session keys; the application uses no others.
    static inline const QLatin1String kAuthToken{"authToken"};               // text
    static inline const QLatin1String kCompany{"company"};                   // Company record
    static inline const QLatin1String kCompanyId{"companyId"};               // integer
    static inline const QLatin1String kCompanies{"companies"};               // list of JSON objects
    static inline const QLatin1String kOperatorId{"operatorId"};             // integer
    static inline const QLatin1String kOperatorName{"operatorName"};         // text
    static inline const QLatin1String kOperatorPhoto{"operatorPhoto"};       // text or null
    static inline const QLatin1String kPickupId{"pickupID"};                 // integer
    static inline const QLatin1String kComplementId{"complementID"};         // integer
    static inline const QLatin1String kDefaultAccountId{"defaultAccountId"}; // integer
    static inline const QLatin1String kProfessionals{"professionals"};       // list of Professional records
    static inline const QLatin1String kIdXml{"idXML"};                       // integer: last sale created
    // The backend's account of the sale under "idXML" (a SaleIdentity as a map), written with it: a
    // backend that numbers its sales afresh may give that number to another sale.
    static inline const QLatin1String kLastSale{"lastSale"};
    static inline const QLatin1String kCashierId{"cashierID"}; // integer, -1: no open cashier
    // true from before a sale is posted until its outcome is known and, when it may have been
    // made, until the operator has checked the sales: a run that ends meanwhile leaves it behind.
    static inline const QLatin1String kSaleUnconfirmed{"saleUnconfirmed"}; // boolean

    // The open box "quorvel_pdv", looked up among the boxes the local store has open; it
    // never opens the box itself (start-up does, before the first screen). Throws
    // store::StoreError (NotOpen) when the box is not open.
    static store::Box& storage();

    // The integer under "cashierID" (-1 after a closing); none when the key is absent, holds
    // another kind or cannot be read. Screens compare it with a cashier's id: none matches no id.
    static std::optional<qint64> openCashierId();
};
