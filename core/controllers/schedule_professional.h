#pragma once

#include "core/records/professional.h"

#include <QList>
#include <QString>

#include <optional>

// A professional as the appointment screens offer and name them: first "Indiferente", which has
// no id and stands for any professional (and for an appointment without one), then users.
struct ScheduleProfessional {
    static inline const QString kAnyone = QStringLiteral("Indiferente");
    static inline const QString kProfessionalProfile = QStringLiteral("PROFESSIONAL");

    std::optional<qint64> id;
    QString name;
    QString avatarUrl; // "" when the user has none

    // "Indiferente", then the users of the professional profile, in the order given.
    static QList<ScheduleProfessional> professionalsOf(const QList<Professional>& users);
    // "Indiferente", then every user, in the order given.
    static QList<ScheduleProfessional> everyoneOf(const QList<Professional>& users);
    // The first entry whose id is `id` (no id finds "Indiferente"); nullptr when none has it.
    static const ScheduleProfessional* find(const QList<ScheduleProfessional>& list,
                                            std::optional<qint64> id);

    bool operator==(const ScheduleProfessional&) const = default;
};
