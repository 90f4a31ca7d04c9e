/*
 * Releases SQLite handles for their owning pointers and tells damage by primary result codes, so
 * extended codes must be masked first.
 */
#include "engine/backends/SqliteHandles.h"

#include <sqlite3.h>

namespace engine
{

void DbCloser::operator()(sqlite3* pDb) const
{
    sqlite3_close_v2(pDb);
}

void StatementFinalizer::operator()(sqlite3_stmt* pStatement) const
{
    sqlite3_finalize(pStatement);
}

bool IsDamage(int pCode)
{
    return pCode == SQLITE_NOTADB || pCode == SQLITE_CORRUPT;
}

} // namespace engine
