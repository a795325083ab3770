#pragma once

#include "tools/backend/wire_format.h"

#include <map>
#include <string>

namespace standin {

// A signed-in session: whose token it is and which company it works for.
struct Session {
    long long userId = 0;
    long long companyId = 0;
};

// Everything the stand-in keeps. Objects are held in the shapes the backend sends them, so
// handlers answer with copies and write back what clients change. Guarded by the server's lock.
struct BackendData {
    Json users = Json::array();     // each with "password" and "company_ids" that are never sent
    Json companies = Json::array(); // full company records, with the finance ids of each company
    Json products = Json::array();  // each with a "bar_code" the barcode search reads
    Json services = Json::array();
    Json paymentMethods = Json::array(); // each with "sefaz_id", the fiscal payment code
    Json cardBrands = Json::array();
    Json customers = Json::array();
    Json states = Json::array();
    Json cities = Json::array(); // each with "state_id"
    Json channels = Json::array();
    Json categories = Json::array();
    Json materials = Json::array();
    Json appointments = Json::array();
    std::map<long long, Json> appointmentHistory; // versions of each appointment, oldest first
    Json cashiers = Json::array();                // each with "status" "OPEN" or "CLOSED"
    Json entries = Json::array();                 // finance entries
    Json sales = Json::array();
    std::map<std::string, Session> sessions; // by token
    long long nextId = 1000;
    // Sales are numbered on their own, one after another, as a database numbers the rows of a
    // table; in a range apart from every other record's.
    long long nextSaleId = 5001;
    long long nextInvoiceNumber = 1;
    long long accountId = 0;

    long long newId() { return nextId++; }
    long long newSaleId() { return nextSaleId++; }

    // The demo data: an operator with two companies (one in "SP" with SAT settings, one in
    // "MG"), professionals, catalogue, reference lists, customers, supplies, appointments and a
    // few sales of earlier days for the reports. No cashier is open.
    static BackendData demo();

    // Lookups by "id"; null pointer when absent.
    static Json* byId(Json& list, long long id);
    const Json* user(long long id) const;
    // The open cashier, null pointer when none is open.
    Json* openCashier();
    // {"id", "name"} of a user, for the places the backend names who did something.
    Json userRef(long long id) const;

    // A sale in the backend's shape from a posted sale body (amounts as decimal texts, the
    // customer, cashier and salesman as objects). Fails with a message for the client when an
    // item, payment method, customer or salesman does not exist or an amount is not a number.
    struct BuiltSale {
        Json sale;
        std::string error;
    };
    BuiltSale buildSale(const Json& posted, long long userId, const std::string& createdAt);
};

} // namespace standin
