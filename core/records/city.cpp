#include "core/records/city.h"

// Reads a JSON list of cities into City records.
QList<City> citiesFromJsonArray(const Json& list) {
    return readRecordList<City>(list);
}
