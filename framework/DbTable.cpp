/*
 * Moves a record's fields to and from SQLite rows through the record's own VisitColumns walk.
 * ReadRow runs the walk with a visitor that fills fields from cells of the same name; ColumnValues
 * runs it with one that collects names and values for the SQL that SqlManager builds. The names
 * given in VisitColumns therefore serve both directions, while id stays outside the walk and is
 * handled separately.
 */
#include "framework/DbTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "framework/DbManagerBase.h"

namespace game {
namespace {

// A cell that is absent or of an unusable type leaves the field as it was, so the record's
// defaults survive. NULL does the same for numbers but empties a text field.
class RowReader final : public ColumnVisitor {
public:
    explicit RowReader(const SqlRow& row) : row_(row) {}
    void Column(const char* name, int32_t& value) override {
        // A damaged cell beyond 32 bits reads as the nearest value instead of wrapping.
        if (auto v = Integer(name))
            value = static_cast<int32_t>(std::clamp<int64_t>(*v, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
    }
    void Column(const char* name, int64_t& value) override {
        if (auto v = Integer(name)) value = *v;
    }
    void Column(const char* name, float& value) override {
        const SqlValue* v = row_.Find(name);
        if (!v) return;
        // The cell may hold an integer where the field is a float, so a stored 1 must be accepted
        // too and reads as 1.0f.
        if (auto* d = std::get_if<double>(v)) value = static_cast<float>(*d);
        if (auto* i = std::get_if<int64_t>(v)) value = static_cast<float>(*i);
    }
    void Column(const char* name, bool& value) override {
        if (auto v = Integer(name)) value = *v != 0;
    }
    void Column(const char* name, std::string& value) override {
        const SqlValue* v = row_.Find(name);
        if (!v) return;
        if (auto* s = std::get_if<std::string>(v)) value = *s;
        if (auto* i = std::get_if<int64_t>(v)) value = std::to_string(*i);
        if (std::holds_alternative<std::monostate>(*v)) value.clear();
    }

private:
    std::optional<int64_t> Integer(const char* name) const {
        const SqlValue* v = row_.Find(name);
        if (!v) return std::nullopt;
        if (auto* i = std::get_if<int64_t>(v)) return *i;
        if (auto* d = std::get_if<double>(v)) {
            // llround of a double beyond 64 bits is undefined; such a cell reads as the nearest value.
            constexpr double kLimit = 9.2e18;
            // Halves round away from zero: 2.5 reads as 3 and -2.5 as -3. A cell of 1e19 becomes
            // 9.2e18 here, and 2147483647 once an int32_t column clamps it.
            return static_cast<int64_t>(std::llround(std::clamp(*d, -kLimit, kLimit)));
        }
        return std::nullopt;
    }
    const SqlRow& row_;
};

class ValueCollector final : public ColumnVisitor {
public:
    std::vector<std::pair<std::string, SqlValue>> values;
    void Column(const char* name, int32_t& value) override { values.emplace_back(name, int64_t{value}); }
    void Column(const char* name, int64_t& value) override { values.emplace_back(name, value); }
    void Column(const char* name, float& value) override { values.emplace_back(name, double{value}); }
    // SqlValue has no boolean, so flags travel as 1 or 0; on reading, a nonzero number counts as
    // true.
    void Column(const char* name, bool& value) override { values.emplace_back(name, int64_t{value ? 1 : 0}); }
    void Column(const char* name, std::string& value) override { values.emplace_back(name, value); }
};

}  // namespace

void DbTable::Save() {
    DbManagerBase* manager = DbManagerBase::get();
    if (!manager || !manager->sqlManager()) {
        engine::Log::Error(std::string("Cannot save a ") + tableName() + " row: no database manager");
        return;
    }
    manager->sqlManager()->SaveRecord(*this);
}

void DbTable::ReadRow(const SqlRow& row) {
    if (const SqlValue* v = row.Find("id"))
        if (auto* i = std::get_if<int64_t>(v)) id = static_cast<int32_t>(*i);
    RowReader reader(row);
    VisitColumns(reader);
}

std::vector<std::pair<std::string, SqlValue>> DbTable::ColumnValues() const {
    ValueCollector collector;
    // Visiting does not modify: the collector only reads the fields.
    const_cast<DbTable*>(this)->VisitColumns(collector);
    // A member of a local is not moved implicitly on return; without std::move the whole vector
    // would be copied.
    return std::move(collector.values);
}

}  // namespace game
