/*
 * Builds the professional lists the appointment screens offer, always headed by the id-less
 * "Indiferente" entry, and finds entries in them by id; both public builders share one helper that
 * differs only in whether users are filtered by profile.
 */
#include "core/controllers/schedule_professional.h"

namespace {

QList<ScheduleProfessional> listOf(const QList<Professional>& users, bool professionalsOnly) {
    // The id-less entry goes first, so find with no id returns it; a user's missing name or avatar
    // becomes an empty string.
    QList<ScheduleProfessional> list{{std::nullopt, ScheduleProfessional::kAnyone, {}}};
    for (const Professional& user : users)
        if (!professionalsOnly || user.profile == ScheduleProfessional::kProfessionalProfile)
            list.append({user.id, user.name.value_or(QString()), user.avatar_url.value_or(QString())});
    return list;
}

} // namespace

QList<ScheduleProfessional> ScheduleProfessional::professionalsOf(const QList<Professional>& users) {
    return listOf(users, true);
}

QList<ScheduleProfessional> ScheduleProfessional::everyoneOf(const QList<Professional>& users) {
    return listOf(users, false);
}

const ScheduleProfessional* ScheduleProfessional::find(const QList<ScheduleProfessional>& list,
                                                       std::optional<qint64> id) {
    for (const ScheduleProfessional& each : list)
        if (each.id == id)
            return &each;
    // Null when no entry has the id; a returned pointer points into `list` and is valid only while
    // that list lives unchanged.
    return nullptr;
}
