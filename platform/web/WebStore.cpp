#include "platform/web/WebStore.h"

#include <emscripten.h>

namespace zumbrel {

void WebStore::persist() {
    // The page's own loader defines the copy (zumbrel-page.js); the driver's runs under node
    // have none.
    EM_ASM({
        if (typeof Module !== 'undefined' && Module.zumbrelPersist) Module.zumbrelPersist();
    });
}

void WebStore::setInt(const std::string& key, int64_t value) {
    SqliteStore::setInt(key, value);
    persist();
}

void WebStore::setFloat(const std::string& key, double value) {
    SqliteStore::setFloat(key, value);
    persist();
}

void WebStore::setString(const std::string& key, const std::string& value) {
    SqliteStore::setString(key, value);
    persist();
}

void WebStore::remove(const std::string& key) {
    SqliteStore::remove(key);
    persist();
}

void WebStore::removeAll() {
    SqliteStore::removeAll();
    persist();
}

void WebStore::commitBatch() {
    SqliteStore::commitBatch();
    persist();
}

} // namespace zumbrel
