#pragma once
// The saved data in the browser: the same SQLite store, on a file system that the page keeps in
// the browser's IndexedDB. Each committed write (set, remove, remove all, a batch's commit) asks
// the page to copy the changed files into IndexedDB at once; the page runs one copy at a time
// and, when writes came in during a copy, one more after it. So a write is safe in the browser a few
// milliseconds after it was made; a tab killed inside that gap loses the writes of the gap.

#include "platform/SqliteStore.h"

namespace zumbrel {

class WebStore : public SqliteStore {
public:
    using SqliteStore::SqliteStore;

    void setInt(const std::string& key, int64_t value) override;
    void setFloat(const std::string& key, double value) override;
    void setString(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeAll() override;
    // A batch's writes reach the file at its outermost commit (sets inside it are kept back).
    void commitBatch() override;

    // Asks the page to copy the persistent files to IndexedDB (no-op outside a page).
    static void persist();
};

} // namespace zumbrel
