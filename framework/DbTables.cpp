/*
 * Finds a translation by comparing the code exactly, so "EN" gives null; the returned pointer
 * refers into this record and dies with it.
 */
#include "framework/DbTables.h"

namespace game {

const std::string* LocalizedText::Column(std::string_view code) const {
    const std::pair<std::string_view, const std::string*> columns[] = {
        {"es", &es}, {"en", &en}, {"zhs", &zhs}, {"fr", &fr},   {"de", &de},  {"ja", &ja},
        {"pt", &pt}, {"ru", &ru}, {"it", &it},   {"cat", &cat}, {"zhh", &zhh}};
    for (const auto& [name, field] : columns)
        if (name == code) return field;
    return nullptr;
}

}  // namespace game
