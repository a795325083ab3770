#pragma once

#include "core/backend/api_service.h"
#include "core/records/channel.h"
#include "core/records/city.h"
#include "core/records/statie.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

struct Customer;

namespace customer {

// Everything the customer form shows; MyDialog::refresh() draws it. The sixteen values are the
// texts of the form's fields exactly as the fields hold them (masks included); the choices hold
// the chosen option's value: an id in decimal, "CONTACT" or "COMPANY", "" or "Brasil".
struct CustomerFormState {
    static inline const QString kContact = QStringLiteral("CONTACT");
    static inline const QString kCompany = QStringLiteral("COMPANY");
    static inline const QString kBrazil = QStringLiteral("Brasil");
    // Object names of the fields that validate() can refuse; `errors` is keyed by them.
    static inline const QString kNameField = QStringLiteral("nameField");
    static inline const QString kDocumentField = QStringLiteral("documentField");
    static inline const QString kEmailField = QStringLiteral("emailField");
    static inline const QString kPhoneField = QStringLiteral("phoneField");
    static inline const QString kNumberField = QStringLiteral("numberField");

    QString id; // empty for a new customer
    QString name;
    QString document; // CPF or CNPJ
    QString channel;
    QString email;
    QString phone;
    QString cep;
    QString address;
    QString number;
    QString complement;
    QString neighborhood;
    QString city;
    QString state;
    QString country;
    QString personType;
    QString birthdate; // dd/MM/yyyy

    QList<Statie> states;
    QList<City> cities;       // of the chosen state
    QList<City> filteredCity; // the cities named like the last postal-code lookup's city
    QString cityName;         // the city of the last postal-code lookup, matched once cities arrive
    QList<Channel> channels;
    QList<Statie> matchedStates; // the states whose code is the last lookup's "uf"

    // The message under each refused field, by the field's object name; set by validate().
    QMap<QString, QString> errors;

    // A stored customer as the form shows it: the document laid into the CPF pattern when it has
    // exactly 11 characters and into the CNPJ pattern otherwise, a postal code of 8 characters
    // with its hyphen, a house number "0" as empty, an ISO 8601 birth date as dd/MM/yyyy (any
    // other birth date as stored). Everything else as stored, the phone unmasked.
    static CustomerFormState fromCustomer(const Customer& customer);

    // A person ("CONTACT") has a CPF and a birth date; anyone else, a company or a customer
    // whose type is not chosen, a CNPJ.
    bool isPerson() const { return personType == kContact; }

    // Fills `errors`: "Digite algo" under the name, document, e-mail and phone when empty, and
    // under a house number that is not a whole number. True when nothing was refused.
    bool validate();

    // The values the backend is sent: document and postal code as digits, the phone and birth
    // date as shown, the ids and the house number as whole numbers (0 when empty).
    ApiService::CustomerValues values() const;
    // The customer being edited; nullopt for a new one.
    std::optional<qint64> customerId() const;
};

} // namespace customer
