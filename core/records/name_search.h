#pragma once

#include <QList>
#include <QString>

// The records of `records`, in order, whose name in lower case holds `search` in lower case (an
// absent name counts as empty). Letter case does not count, accents do: "cafe" finds
// "CAFE COM LEITE" but not "Café". An empty search keeps every record.
template <class Record>
QList<Record> withNameContaining(const QList<Record>& records, const QString& search) {
    const QString wanted = search.toLower();
    QList<Record> found;
    for (const Record& record : records)
        if (record.name.value_or(QString()).toLower().contains(wanted))
            found.append(record);
    return found;
}
