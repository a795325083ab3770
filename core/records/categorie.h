/*
 * Declares Categorie, a record made only of the id and name read by readIdAndName, together with
 * its list reader.
 */
#pragma once

#include "core/records/id_and_name.h"

// A finance entry category.
struct Categorie : IdAndName {
    static Categorie fromJson(const Json& json) { return readIdAndName<Categorie>(json); }

    bool operator==(const Categorie&) const = default;
};

QList<Categorie> categoriesFromJsonArray(const Json& list);
