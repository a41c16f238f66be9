/*
 * Owns the SQLite connection to a writable working copy of the shipped database and runs all SQL
 * on it. The first query or statement opens the copy, putting the shipped file in place if there
 * is none. Statements are prepared once per SQL text and reused with new bound values. SQLite
 * exceptions are caught here and logged, so callers see an empty result, false or -1. Operations
 * that replace, move or delete the file close the connection first, and transactions nest through
 * a depth counter on that connection.
 */
#include "framework/SqlManager.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "framework/DbTable.h"

#ifndef INKGUARD_BUILT_DATABASE
#define INKGUARD_BUILT_DATABASE ""
#endif

namespace game {
namespace {

// Files SQLite keeps beside a database. They belong to one main file: a leftover log next to a
// replaced database could be applied to the wrong contents.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// Appends to the file name itself, "cache.tmp" giving "cache.tmp-wal"; the / operator would name a
// file inside a directory instead.
std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

void Bind(SQLite::Statement& statement, const std::vector<SqlValue>& params) {
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to the first question mark.
        const int index = static_cast<int>(i) + 1;
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The empty alternative stands for SQL NULL, which is bound by index alone.
                if constexpr (std::is_same_v<T, std::monostate>)
                    statement.bind(index);
                else
                    statement.bind(index, value);
            },
            params[i]);
    }
}

SqlValue ColumnValue(const SQLite::Column& column) {
    switch (column.getType()) {
        case SQLITE_INTEGER:
            return column.getInt64();
        case SQLITE_FLOAT:
            return column.getDouble();
        case SQLITE_NULL:
            return std::monostate{};
        // Text and blobs both come back as a string of the cell's bytes.
        default:
            return column.getString();
    }
}

void LogQueryError(const std::string& sql, const std::exception& error) {
    engine::Log::Error("Query Error: " + sql);
    engine::Log::Error(std::string("SQLite: ") + error.what());
}

}  // namespace

struct SqlManager::Connection {
    SQLite::Database database;
    // Declared after the database so that it is destroyed first: statements have to be finalized
    // before their connection closes.
    std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> statements;
    int transactionDepth = 0;

    // Opened without the create flag, so a missing file is an error here and not a new empty
    // database.
    explicit Connection(const std::filesystem::path& path) : database(path.string(), SQLite::OPEN_READWRITE) {
        // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
        database.setBusyTimeout(2000);
        // WAL: a commit is one append to the log, so a killed writer cannot damage the main file.
        database.exec("PRAGMA journal_mode=WAL");
        // With WAL this syncs at checkpoints and not at each commit: a power cut may lose the
        // latest commits but leaves the database consistent.
        database.exec("PRAGMA synchronous=NORMAL");
    }

    // The returned statement is shared by all calls with the same SQL text, so one use must be
    // finished before the next begins. Values belong in the parameters: SQL text with values
    // written into it would add an entry for each value.
    SQLite::Statement& Prepare(const std::string& sql) {
        auto found = statements.find(sql);
        if (found == statements.end())
            found = statements.emplace(sql, std::make_unique<SQLite::Statement>(database, sql)).first;
        SQLite::Statement& statement = *found->second;
        statement.tryReset();  // a failed last run reports its error here; it was logged then
        // A reset keeps the old bindings, so they are cleared to stop a value from the last run
        // standing in for one not bound now.
        statement.clearBindings();
        return statement;
    }
    // A statement that failed is prepared afresh next time.
    void Forget(const std::string& sql) { statements.erase(sql); }
};

// Compares names exactly, case included, and gives the first match. Null means there is no such
// column; a NULL cell gives a pointer to an empty value. The pointer leads into this row.
const SqlValue* SqlRow::Find(std::string_view column) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == column) return &values[i];
    return nullptr;
}

SqlManager::SqlManager(const SqlManager& other) = default;

SqlManager::SqlManager() = default;
// Defined in this file because destroying the connection needs the complete Connection type.
SqlManager::~SqlManager() = default;

std::filesystem::path SqlManager::DefaultShippedDatabasePath() {
    // The packaged file comes first. The path set at build time is returned unchecked, so if
    // nothing is there the failure shows when the file is copied or opened.
    std::filesystem::path packaged = engine::AppPaths::contentPath() / "Scripts/Database/database.bytes";
    std::error_code error;
    if (std::filesystem::exists(packaged, error)) return packaged;
    return INKGUARD_BUILT_DATABASE;
}

std::filesystem::path SqlManager::workingCopyPath() const {
    return engine::AppPaths::persistentDataPath() / databaseName;
}

std::filesystem::path SqlManager::shippedPath() const {
    return shippedDatabasePath.empty() ? DefaultShippedDatabasePath() : shippedDatabasePath;
}

bool SqlManager::isOpen() const { return connection_.get() != nullptr; }

void SqlManager::Close() { connection_ = nullptr; }

// Expects the connection to be closed, since it replaces the file underneath it; Initialize sees
// to that.
bool SqlManager::CopyShippedFile() {
    const std::filesystem::path target = workingCopyPath();
    const std::filesystem::path partial = WithSuffix(target, ".part");
    std::error_code error;
    for (const char* suffix : kJournalSuffixes) std::filesystem::remove(WithSuffix(target, suffix), error);
    // Copy then rename: a copy interrupted half-way never stands as the working copy.
    std::filesystem::copy_file(shippedPath(), partial, std::filesystem::copy_options::overwrite_existing,
                               error);
    // Both names are in the same directory, so the rename does not have to copy data across file
    // systems.
    if (!error) std::filesystem::rename(partial, target, error);
    if (error) {
        engine::Log::Error("Database: cannot copy the shipped database " + shippedPath().string() + " to " +
                           target.string() + ": " + error.message());
        // Comes after the log line because this call overwrites the error being reported.
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

bool SqlManager::Open() {
    try {
        connection_ = std::make_unique<Connection>(workingCopyPath());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Database: cannot open " + workingCopyPath().string() + ": " + e.what());
        connection_ = nullptr;
        return false;
    }
}

// With `overwrite` the working copy is replaced even when open. Without it, an open connection is
// kept as it is, and the shipped file is copied only when no working copy exists.
bool SqlManager::Initialize(bool overwrite) {
    if (overwrite) {
        Close();
        if (!CopyShippedFile()) return false;
        return Open();
    }
    if (connection_) return true;
    std::error_code error;
    if (!std::filesystem::exists(workingCopyPath(), error) && !CopyShippedFile()) return false;
    return Open();
}

bool SqlManager::EnsureOpen() { return connection_ || Initialize(false); }

void SqlManager::DeleteWorkingCopy() {
    // Closed before the files go, so that no connection is left on a deleted database.
    Close();
    std::error_code error;
    const std::filesystem::path copy = workingCopyPath();
    std::filesystem::remove(copy, error);
    for (const char* suffix : kJournalSuffixes) std::filesystem::remove(WithSuffix(copy, suffix), error);
}

// Keeps one set-aside copy, named with ".corrupt", replacing any earlier one. The path is returned
// whether or not the move worked, so the file may not be there.
std::filesystem::path SqlManager::SetAsideWorkingCopy() {
    Close();
    const std::filesystem::path copy = workingCopyPath();
    std::filesystem::path aside = WithSuffix(copy, ".corrupt");
    std::error_code error;
    std::filesystem::remove(aside, error);
    std::filesystem::rename(copy, aside, error);
    // If it cannot be moved it is deleted, to clear the name for a fresh copy.
    if (error) std::filesystem::remove(copy, error);
    for (const char* suffix : kJournalSuffixes) {
        std::filesystem::remove(WithSuffix(aside, suffix), error);
        // The log moves along with its database, since it may hold commits not yet written into
        // the main file.
        std::filesystem::rename(WithSuffix(copy, suffix), WithSuffix(aside, suffix), error);
    }
    return aside;
}

// Returns the first problem found, or nothing when the file is sound and has every listed table
// and column. Extra tables and columns are accepted. The connection it opens stays open for later
// use.
std::optional<std::string> SqlManager::ProblemWithWorkingCopy(const std::vector<TableSchema>& tables) {
    std::error_code error;
    // Tested before opening, to tell a missing file from one that cannot be opened.
    if (!std::filesystem::exists(workingCopyPath(), error)) return "the file is missing";
    if (!connection_ && !Open()) return "it cannot be opened";
    try {
        // Quicker than the full integrity check because it does not compare indexes with their
        // tables. A sound file gives the single row "ok".
        SQLite::Statement check(connection_->database, "PRAGMA quick_check");
        if (!check.executeStep()) return "the integrity check returned nothing";
        const std::string verdict = check.getColumn(0).getString();
        if (verdict != "ok") return "the integrity check failed: " + verdict;
        SQLite::Statement table(connection_->database,
                                "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
        SQLite::Statement columns(connection_->database, "SELECT name FROM pragma_table_info(?)");
        for (const TableSchema& schema : tables) {
            // A statement that has been stepped must be reset before SQLite accepts a new binding.
            table.reset();
            table.bind(1, schema.name);
            if (!table.executeStep() || table.getColumn(0).getInt() == 0)
                return "the table " + schema.name + " is missing";
            columns.reset();
            columns.bind(1, schema.name);
            std::vector<std::string> present;
            while (columns.executeStep()) present.push_back(columns.getColumn(0).getString());
            for (const std::string& column : schema.columns)
                if (std::find(present.begin(), present.end(), column) == present.end())
                    return "the column " + schema.name + "." + column + " is missing";
        }
    } catch (const std::exception& e) {
        return std::string("it is not a readable database (") + e.what() + ")";
    }
    return std::nullopt;
}

// A failure gives an empty list, the same as a query that matches nothing; only the log tells them
// apart.
std::vector<SqlRow> SqlManager::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    std::vector<SqlRow> rows;
    if (!EnsureOpen()) {
        engine::Log::Error("Query Error: " + sql);
        return rows;
    }
    try {
        SQLite::Statement& statement = connection_->Prepare(sql);
        Bind(statement, params);
        std::vector<std::string> names;
        while (statement.executeStep()) {
            const int count = statement.getColumnCount();
            // Column names are the same for the whole result, so they are read at the first row
            // and copied into each one.
            if (names.empty())
                for (int c = 0; c < count; ++c) names.emplace_back(statement.getColumnName(c));
            SqlRow row;
            row.names = names;
            row.values.reserve(count);
            for (int c = 0; c < count; ++c) row.values.push_back(ColumnValue(statement.getColumn(c)));
            rows.push_back(std::move(row));
        }
        // Ends the read at once; the cached statement would otherwise stay active until its next
        // use.
        statement.tryReset();
    } catch (const std::exception& e) {
        LogQueryError(sql, e);
        connection_->Forget(sql);
        // Rows read before the failure are dropped, so a caller never takes part of a table for
        // the whole.
        rows.clear();
    }
    return rows;
}

// Uses its own read-only connection for the length of the call, leaving the working copy and its
// cached statements alone.
std::vector<SqlRow> SqlManager::QueryShipped(const std::string& sql) const {
    std::vector<SqlRow> rows;
    try {
        SQLite::Database shipped(shippedPath().string(), SQLite::OPEN_READONLY);
        SQLite::Statement statement(shipped, sql);
        while (statement.executeStep()) {
            SqlRow row;
            for (int c = 0; c < statement.getColumnCount(); ++c) {
                row.names.emplace_back(statement.getColumnName(c));
                row.values.push_back(ColumnValue(statement.getColumn(c)));
            }
            rows.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        LogQueryError(sql, e);
        rows.clear();
    }
    return rows;
}

// Returns the number of changed rows, or -1 on failure. Zero is a success, as when a DELETE finds
// no rows, so callers test for a negative value unless they need a row changed.
int SqlManager::Execute(const std::string& sql, const std::vector<SqlValue>& params) {
    if (!EnsureOpen()) {
        engine::Log::Error("Query Error: " + sql);
        return -1;
    }
    try {
        SQLite::Statement& statement = connection_->Prepare(sql);
        Bind(statement, params);
        const int changed = statement.exec();
        statement.tryReset();
        // A transaction's statements are saved by its commit.
        if (connection_->transactionDepth == 0) engine::AppPaths::NoteSaved();
        return changed;
    } catch (const std::exception& e) {
        LogQueryError(sql, e);
        connection_->Forget(sql);
        return -1;
    }
}

bool SqlManager::BeginTransaction() {
    if (!EnsureOpen()) return false;
    // Only the outermost call sends BEGIN, as SQLite does not nest transactions. With one inside
    // another the depth goes 0, 1, 2; the first Commit takes it to 1 and returns, the second takes
    // it to 0 and sends COMMIT. Each call that returned true needs its own Commit.
    if (connection_->transactionDepth++ > 0) return true;
    if (Execute("BEGIN") < 0) {
        connection_->transactionDepth = 0;
        return false;
    }
    return true;
}

bool SqlManager::Commit() {
    // Also the result for an outer caller when something inside has already rolled back.
    if (!connection_ || connection_->transactionDepth == 0) return false;
    if (--connection_->transactionDepth > 0) return true;
    if (Execute("COMMIT") >= 0) return true;
    // A failed COMMIT can leave the transaction open in SQLite, and the next BEGIN would then
    // fail.
    Rollback();
    return false;
}

void SqlManager::Rollback() {
    if (!connection_) return;
    // Ends all nesting levels at once, because SQLite undoes the whole transaction.
    connection_->transactionDepth = 0;
    // Reports failure by its return code and does not throw, so having no open transaction is no
    // problem here.
    connection_->database.tryExec("ROLLBACK");
}

// For a Currency record the text is "UPDATE Currency SET code = ?, amount = ? WHERE id = ?". Names
// come from the record class, values are bound. False when no row has this id or the statement
// failed.
bool SqlManager::UpdateRecord(const DbTable& record) {
    const auto columns = record.ColumnValues();
    std::string sql = std::string("UPDATE ") + record.tableName() + " SET ";
    std::vector<SqlValue> params;
    for (size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + columns[i].first + " = ?";
        params.push_back(columns[i].second);
    }
    sql += " WHERE id = ?";
    // Added last, to match the final question mark.
    params.emplace_back(int64_t{record.id});
    return Execute(sql, params) > 0;
}

// The id is left out so that the database assigns it: "INSERT INTO Currency (code, amount) VALUES
// (?, ?)". The record is changed only on success, when it receives that id.
bool SqlManager::InsertRecord(DbTable& record) {
    const auto columns = record.ColumnValues();
    std::string sql = std::string("INSERT INTO ") + record.tableName() + " (";
    std::string marks;
    std::vector<SqlValue> params;
    for (size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + columns[i].first;
        marks += i ? ", ?" : "?";
        params.push_back(columns[i].second);
    }
    sql += ") VALUES (" + marks + ")";
    if (Execute(sql, params) <= 0) return false;
    record.id = static_cast<int32_t>(connection_->database.getLastInsertRowid());
    return true;
}

void SqlManager::SaveRecord(DbTable& record) {
    // A new record has id 0, which matches no assigned row, so it is inserted. It then holds its
    // real id, and saving it again updates that row.
    if (!UpdateRecord(record)) InsertRecord(record);
}

}  // namespace game
