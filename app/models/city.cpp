/*
 * Turns a JSON list into City records by handing it to readRecordList.
 */
#include "app/models/city.h"

QList<City> citiesFromJsonArray(const Json& list) {
    return readRecordList<City>(list);
}
