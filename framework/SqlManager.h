#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class DbTable;

// A value as SQLite stores it: NULL, integer, real or text.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;

// A table the game reads and the columns it reads from it.
struct TableSchema {
    std::string name;
    std::vector<std::string> columns;
};

// One result row; columns are matched by name.
struct SqlRow {
    std::vector<std::string> names;
    std::vector<SqlValue> values;
    const SqlValue* Find(std::string_view column) const;
};

// The access wrapper: one connection to the working copy of the shipped database. Every value travels as a
// bound parameter; SQL text comes only from code. A failing statement logs "Query Error: " + its SQL and
// yields nothing. The copy runs in WAL mode with synchronous=NORMAL: a killed process keeps every committed
// write and never leaves an unopenable file (only a power cut may drop the last commits).
class SqlManager : public engine::Component {
public:
    ENGINE_COMPONENT(SqlManager)
    SqlManager();
    // A copy opens its own connection.
    SqlManager(const SqlManager& other);
    ~SqlManager() override;

    // File name of the working copy inside the persistent data folder.
    std::string databaseName = "cache.tmp";
    // The shipped file; empty means the default: content/Scripts/Database/database.bytes, or the copy the
    // build made.
    std::filesystem::path shippedDatabasePath;

    static std::filesystem::path DefaultShippedDatabasePath();
    std::filesystem::path workingCopyPath() const;
    std::filesystem::path shippedPath() const;

    // With overwrite the shipped file is copied over the working copy, then opened; without, the existing
    // copy is opened (made from the shipped file when missing), and an open connection is kept as it is.
    bool Initialize(bool overwrite);
    bool isOpen() const;
    void Close();
    // Removes the working copy and its journal files (closing the connection first).
    void DeleteWorkingCopy();
    // Renames an unusable working copy to "<name>.corrupt" (journal files likewise); returns the new path.
    std::filesystem::path SetAsideWorkingCopy();
    // Why the working copy cannot serve (missing, unreadable, damaged, lacks one of the tables or columns),
    // or nothing. Opens the copy when it exists.
    std::optional<std::string> ProblemWithWorkingCopy(const std::vector<TableSchema>& tables);

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {});
    // The same on the shipped database, opened read-only for this query alone; no rows when it fails.
    std::vector<SqlRow> QueryShipped(const std::string& sql) const;
    // Rows changed, or -1 on failure.
    int Execute(const std::string& sql, const std::vector<SqlValue>& params = {});
    bool BeginTransaction();
    bool Commit();
    void Rollback();

    // Update by primary key; true when a row changed.
    bool UpdateRecord(const DbTable& record);
    // Inserts a new row and stores the assigned key in the record.
    bool InsertRecord(DbTable& record);
    // Update, else insert.
    void SaveRecord(DbTable& record);
    template <class Records>
    void InsertAll(Records& records) {
        const bool own = BeginTransaction();
        for (auto& record : records) InsertRecord(record);
        if (own) Commit();
    }

private:
    struct Connection;
    bool EnsureOpen();
    bool Open();
    bool CopyShippedFile();
    engine::NotCopied<std::unique_ptr<Connection>> connection_;
};

}  // namespace game
