#pragma once
#include <string>
#include <vector>

#include "framework/DbTable.h"
#include "framework/SqlManager.h"

namespace game {

// The table and columns a record class reads.
TableSchema SchemaOf(const DbTable& prototype);

// Cells of the record's number columns that hold no number (text, a blob, NULL) are rewritten as the
// record's default, and numbers beyond a column's range clamped, with one log line per column: the game
// then reads what the line says, and the next start finds nothing to say.
void RepairBadCells(SqlManager& sql, const DbTable& prototype);

}  // namespace game
