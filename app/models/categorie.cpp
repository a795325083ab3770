/*
 * Turns a JSON list into Categorie records by handing it to readRecordList.
 */
#include "app/models/categorie.h"

QList<Categorie> categoriesFromJsonArray(const Json& list) {
    return readRecordList<Categorie>(list);
}
