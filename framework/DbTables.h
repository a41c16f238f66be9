#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/DbTable.h"

namespace game {

// Records of the content and settings tables (the user-settings record has its own header). Each class
// names its table; each visited field is a column of the same name.

namespace db {
// A local setting. In its own namespace because the game-settings resource record of the services layer
// is also called GameSettings.
class GameSettings : public DbTable {
public:
    std::string idName;
    float value = 0;
    const char* tableName() const override { return "GameSettings"; }
    void VisitColumns(ColumnVisitor& v) override {
        v.Column("idName", idName);
        v.Column("value", value);
    }
};
}  // namespace db

class RSettings : public DbTable {
public:
    std::string name;
    std::string value;
    std::string options;  // in memory only, not a column
    const char* tableName() const override { return "RSettings"; }
    void VisitColumns(ColumnVisitor& v) override {
        v.Column("name", name);
        v.Column("value", value);
    }
};

class LocalizedText : public DbTable {
public:
    std::string key, es, en, zhs, fr, de, ja, pt, ru, it, cat, zhh;
    const char* tableName() const override { return "LocalizedText"; }
    void VisitColumns(ColumnVisitor& v) override {
        v.Column("key", key);
        v.Column("es", es);
        v.Column("en", en);
        v.Column("zhs", zhs);
        v.Column("fr", fr);
        v.Column("de", de);
        v.Column("ja", ja);
        v.Column("pt", pt);
        v.Column("ru", ru);
        v.Column("it", it);
        v.Column("cat", cat);
        v.Column("zhh", zhh);
    }
    // The column named by a language code, or null when no column has that name.
    const std::string* Column(std::string_view code) const;
};

class Currency : public DbTable {
public:
    std::string code;
    int32_t amount = 0;
    const char* tableName() const override { return "Currency"; }
    void VisitColumns(ColumnVisitor& v) override {
        v.Column("code", code);
        v.Column("amount", amount);
    }
};

class CurrentState : public DbTable {
public:
    int32_t currentLevel = 0;
    const char* tableName() const override { return "CurrentState"; }
    void VisitColumns(ColumnVisitor& v) override { v.Column("currentLevel", currentLevel); }
};

class Prize : public DbTable {
public:
    std::string prizeContent;
    std::string prizeContentAfterLoop;
    const char* tableName() const override { return "Prize"; }
    void VisitColumns(ColumnVisitor& v) override {
        v.Column("prizeContent", prizeContent);
        v.Column("prizeContentAfterLoop", prizeContentAfterLoop);
    }
};

class ProgressionUnlock : public DbTable {
public:
    std::string itemName;
    const char* tableName() const override { return "ProgressionUnlock"; }
    void VisitColumns(ColumnVisitor& v) override { v.Column("itemName", itemName); }
};

}  // namespace game
