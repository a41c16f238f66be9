#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/SqlManager.h"

namespace game {

// Walks the columns of a record (all but `id`), in declaration order. Date-times are Unix seconds.
class ColumnVisitor {
public:
    virtual ~ColumnVisitor() = default;
    virtual void Column(const char* name, int32_t& value) = 0;
    virtual void Column(const char* name, int64_t& value) = 0;
    virtual void Column(const char* name, float& value) = 0;
    virtual void Column(const char* name, bool& value) = 0;
    virtual void Column(const char* name, std::string& value) = 0;
};

// Base of every table record: the record class names the table, each visited field a column.
class DbTable {
public:
    // Primary key, assigned by the database on insert (0 until then).
    int32_t id = 0;

    virtual ~DbTable() = default;
    virtual const char* tableName() const = 0;
    virtual void VisitColumns(ColumnVisitor& visitor) = 0;

    // Through the database manager singleton: update the row with this id, else insert a new one.
    void Save();

    // Fills the fields from a result row; missing or NULL columns keep their values.
    void ReadRow(const SqlRow& row);
    // (column, value) pairs of every column but `id`.
    std::vector<std::pair<std::string, SqlValue>> ColumnValues() const;

protected:
    DbTable() = default;
    DbTable(const DbTable&) = default;
    DbTable& operator=(const DbTable&) = default;
};

}  // namespace game
