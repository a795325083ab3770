/*
 * Reads a JSON list of finance entry categories into Categorie records.
 */
#include "core/records/categorie.h"

QList<Categorie> categoriesFromJsonArray(const Json& list) {
    return readRecordList<Categorie>(list);
}
