/*
 * Derives what each table should look like from the record classes themselves and uses that to
 * check and repair stored data. A visitor collects every column's name, kind and default value
 * from a prototype record; SchemaOf passes on the names, and RepairBadCells turns kinds into SQL
 * conditions that find and fix cells the game cannot read. A column added to a record's
 * VisitColumns is therefore covered here without further changes.
 */
#include "framework/DbSchema.h"

#include <cstdint>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace game {
namespace {

// Decides how a column is repaired: Text is skipped, and only Int32 and Float have a range.
enum class Kind { Int32, Int64, Float, Bool, Text };

struct ColumnInfo {
    std::string name;
    Kind kind;
    SqlValue defaultValue;
};

// The overload chosen for each field gives its kind, and the field's value in the prototype
// becomes the default. Booleans and 32-bit integers are widened to int64_t to fit SqlValue.
class ColumnCollector final : public ColumnVisitor {
public:
    std::vector<ColumnInfo> columns;
    void Column(const char* name, int32_t& value) override { Add(name, Kind::Int32, int64_t{value}); }
    void Column(const char* name, int64_t& value) override { Add(name, Kind::Int64, value); }
    void Column(const char* name, float& value) override { Add(name, Kind::Float, double{value}); }
    void Column(const char* name, bool& value) override { Add(name, Kind::Bool, int64_t{value ? 1 : 0}); }
    void Column(const char* name, std::string& value) override { Add(name, Kind::Text, value); }

private:
    void Add(const char* name, Kind kind, SqlValue value) {
        columns.push_back({name, kind, std::move(value)});
    }
};

std::vector<ColumnInfo> ColumnsOf(const DbTable& prototype) {
    ColumnCollector collector;
    // Visiting does not modify: the collector only reads the fields.
    const_cast<DbTable&>(prototype).VisitColumns(collector);
    return std::move(collector.columns);
}

// For log text only: a string is returned without quotes, and a value that is neither a number nor
// a string shows as NULL.
std::string Shown(const SqlValue& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        std::ostringstream text;
        text << *d;
        return text.str();
    }
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return "NULL";
}

// Kept as text because the limits are pasted into SQL, with no rounding on the way.
struct Bounds {
    const char* low;
    const char* high;
};

// The range a number column holds, as SQL numbers; none for 64-bit integers and booleans.
std::optional<Bounds> RangeOf(Kind kind) {
    if (kind == Kind::Int32) return Bounds{"-2147483648", "2147483647"};
    if (kind == Kind::Float) return Bounds{"-3.4028234663852886e38", "3.4028234663852886e38"};
    return std::nullopt;
}

}  // namespace

TableSchema SchemaOf(const DbTable& prototype) {
    TableSchema schema{prototype.tableName(), {}};
    for (const ColumnInfo& column : ColumnsOf(prototype)) schema.columns.push_back(column.name);
    return schema;
}

// Goes column by column: find the bad cells, note a few for the log, then repair them. Non-numbers
// take the prototype's default and numbers out of range move to the nearest limit, so in an Int32
// column 3000000000 becomes 2147483647.
void RepairBadCells(SqlManager& sql, const DbTable& prototype) {
    // Names come from the record classes, never from the data, so they may stand in the SQL text.
    const std::string table = prototype.tableName();
    // Caps the log line: with five bad cells, three are named, followed by "and 2 more".
    constexpr size_t kRowsNamed = 3;
    for (const ColumnInfo& column : ColumnsOf(prototype)) {
        if (column.kind == Kind::Text) continue;
        const std::string& c = column.name;
        const std::optional<Bounds> range = RangeOf(column.kind);
        const std::string notANumber = "typeof(" + c + ") NOT IN ('integer', 'real')";
        // The type test is needed because SQLite sorts text above every number, so text would
        // otherwise count as too large and be clamped instead of getting the default.
        const std::string outOfRange = range ? "(typeof(" + c + ") IN ('integer', 'real') AND (" + c + " < " +
                                                   range->low + " OR " + c + " > " + range->high + "))"
                                             : std::string();
        // Read before the updates, so the log shows the original contents.
        const auto bad =
            sql.Query("SELECT id, quote(" + c + ") AS shown FROM " + table + " WHERE " + notANumber +
                      (range ? " OR " + outOfRange : std::string()) + " ORDER BY id");
        if (bad.empty()) continue;
        std::string rows;
        for (size_t i = 0; i < bad.size() && i < kRowsNamed; ++i) {
            const SqlValue* id = bad[i].Find("id");
            const SqlValue* shown = bad[i].Find("shown");
            rows += (i ? ", " : "") + std::string("row ") + (id ? Shown(*id) : "?") + ": " +
                    (shown ? Shown(*shown) : "?");
        }
        if (bad.size() > kRowsNamed) rows += ", and " + std::to_string(bad.size() - kRowsNamed) + " more";
        // Runs before the clamp; the default is bound as a parameter, unlike the names and limits,
        // which are part of the statement.
        sql.Execute("UPDATE " + table + " SET " + c + " = ? WHERE " + notANumber, {column.defaultValue});
        if (range)
            sql.Execute("UPDATE " + table + " SET " + c + " = max(" + range->low + ", min(" + range->high +
                        ", " + c + ")) WHERE " + outOfRange);
        engine::Log::Error("Database: " + table + "." + c + " holds " + std::to_string(bad.size()) +
                           (bad.size() == 1 ? " cell" : " cells") + " the game cannot read (" + rows +
                           "); read as " + Shown(column.defaultValue) +
                           (range ? ", a number beyond the column's range as the nearest one in it" : ""));
    }
}

}  // namespace game
