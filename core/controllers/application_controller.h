#pragma once

#include "core/records/company.h"
#include "core/records/professional.h"

#include <QList>
#include <QObject>

#include <optional>

// The session as the screens see it: the selected company id, the companies and operators of
// the sign-in and the operator id, read from the store and cached per instance (a value absent
// from the store is looked up again next time). Screens create a fresh instance to read them.
class ApplicationController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationController)

public:
    explicit ApplicationController(QObject* parent = nullptr);

    std::optional<qint64> getCompanyId();
    // Throws RecordReadError when the store holds no list of companies (no sign-in yet).
    QList<Company> getCompanies();
    // Throws RecordReadError when the store holds no list of professionals.
    QList<Professional> getOperators();
    std::optional<qint64> getOperatorId();

    // Stores `id` as the selected company (store and this instance's cache). Throws
    // store::StoreError, changing nothing, when the store cannot keep it.
    void setCompanyId(qint64 id);

    // The operator's choice of company: stores `id` as the selected company, then changes to
    // it. A store that cannot keep the id shows the error dialog with the reason and sends
    // nothing.
    void chooseCompany(qint64 id);
    // Switches the backend session to company `id`; returns at once. On success the chosen
    // company's record and its pickup, complement and account ids are stored in one write (an
    // id its entry lacks is cleared) and a home page replaces all pages; on failure, a store
    // that cannot keep them included, the error dialog shows and the home page does not open.
    void changeCompany(qint64 id);

    // The name of the stored company whose id is the stored company id; empty when none is.
    QString unitName();

signals:
    void changed();

private:
    void storeChosenCompany(qint64 id);

    std::optional<QList<Company>> m_companies;
    std::optional<QList<Professional>> m_operators;
    std::optional<qint64> m_companyId;
    std::optional<qint64> m_operatorId;
};
