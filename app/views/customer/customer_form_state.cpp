/*
 * Converts a stored Customer into the texts the customer form holds, checks those texts and turns
 * them back into the values sent to the backend. fromCustomer() masks the document and postal code
 * and reformats the birth date. validate() fills `errors`, keyed by the fields' object names.
 * values() strips the masks back to digits and parses the ids and the house number, with 0 for any
 * text that is not a number. customerId() reads the id text back.
 */
#include "app/views/customer/customer_form_state.h"

#include "app/widgets/progressive_mask.h"
#include "core/records/customer.h"

#include <QDate>

namespace customer {
namespace {

const QString kRequired = QStringLiteral("Digite algo");
const QString kNotANumber = QStringLiteral("Digite apenas números");
constexpr int kCpfLength = 11;
constexpr int kCepLength = 8;

// Keeps only the ASCII digits 0-9, e.g. "123.456.789-09" gives "12345678909".
QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

QString idText(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QString();
}

// "1990-05-20" and "1990-05-20T00:00:00.000-03:00" are both the 20th of May: the day is taken as
// written, whatever the offset, so no zone can move a birthday.
QString birthdateText(const QString& stored) {
    const QDate day = QDate::fromString(stored.left(10), Qt::ISODate);
    // A valid date followed by anything other than the end of the text, a "T" or a space, such as
    // "1990-05-20Z", is returned unchanged.
    const bool isoDay = day.isValid() && (stored.size() == 10 || stored[10] == QLatin1Char('T') ||
                                          stored[10] == QLatin1Char(' '));
    return isoDay ? day.toString(QStringLiteral("dd/MM/yyyy")) : stored;
}

qint64 wholeOrZero(const QString& text) {
    // toLongLong gives 0 for empty or non-numeric text, so an unchosen city, state or channel is
    // sent as 0.
    return text.toLongLong();
}

bool isWholeNumber(const QString& text) {
    bool ok = false;
    text.toLongLong(&ok);
    // toLongLong accepts a sign, so "-5" parses, but it is still refused because "-" is not a
    // digit.
    return ok && digitsOf(text) == text;
}

} // namespace

CustomerFormState CustomerFormState::fromCustomer(const Customer& customer) {
    CustomerFormState form;
    form.id = idText(customer.id);
    form.name = customer.short_name.value_or(QString());
    form.personType = customer.contributor_type.value_or(QString());
    const QString document = customer.federal_tax_id.value_or(QString());
    // Any other length, including an empty or a 14-digit document, goes through the CNPJ mask.
    form.document = document.size() == kCpfLength ? widgets::ProgressiveMask::cpf().apply(document)
                                                  : widgets::ProgressiveMask::cnpj().apply(document);
    form.channel = idText(customer.channel);
    form.email = customer.emails.value_or(QString());
    form.phone = customer.phones.value_or(QString());
    const QString zip = customer.zip.value_or(QString());
    form.cep = zip.size() == kCepLength ? widgets::ProgressiveMask::cep().apply(zip) : zip;
    form.address = customer.address.value_or(QString());
    const QString number = customer.address_number.value_or(QString());
    // values() sends an empty house number as 0, so a stored "0" is shown as empty again.
    form.number = number == QStringLiteral("0") ? QString() : number;
    form.complement = customer.complement.value_or(QString());
    form.neighborhood = customer.neighborhood.value_or(QString());
    form.state = idText(customer.state);
    form.city = idText(customer.city);
    form.country = customer.country.value_or(QString());
    form.birthdate = birthdateText(customer.birthdate.value_or(QString()));
    return form;
}

bool CustomerFormState::validate() {
    errors.clear();
    // The pairs bind references to the members, so the check reads the current texts without
    // copying them.
    const std::pair<const QString&, const QString&> required[] = {
        {kNameField, name}, {kDocumentField, document}, {kEmailField, email}, {kPhoneField, phone}};
    for (const auto& [field, value] : required)
        if (value.isEmpty())
            errors.insert(field, kRequired);
    // The backend takes the house number as a whole number; a stored "12A" would be lost as 0.
    if (!number.isEmpty() && !isWholeNumber(number))
        errors.insert(kNumberField, kNotANumber);
    return errors.isEmpty();
}

ApiService::CustomerValues CustomerFormState::values() const {
    ApiService::CustomerValues values;
    values.shortName = name;
    values.federalTaxId = digitsOf(document);
    values.phone = phone;
    values.email = email;
    values.cityId = wholeOrZero(city);
    values.stateId = wholeOrZero(state);
    values.address = address;
    values.zip = digitsOf(cep);
    values.neighborhood = neighborhood;
    values.addressNumber = wholeOrZero(number);
    values.complement = complement;
    values.channelId = wholeOrZero(channel);
    values.birthdate = birthdate;
    values.contributorType = personType;
    return values;
}

std::optional<qint64> CustomerFormState::customerId() const {
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace customer
