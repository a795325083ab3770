/*
 * Reads one user object into a Professional, or an array of them in order; a value of the wrong
 * kind throws RecordReadError.
 */
#include "core/records/professional.h"

Professional Professional::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .name = f.text("name"),
        .profile = f.text("profile"),
        .avatar_url = f.text("avatar_url"),
        .email = f.text("email"),
        .username = f.text("username"),
    };
}

QList<Professional> professionalsFromJsonArray(const Json& list) {
    return readRecordList<Professional>(list);
}
