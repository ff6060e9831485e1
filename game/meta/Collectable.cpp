/*
 * Keeps one collection's count in the store and shows it against its goal. loadData() has to run
 * before setText() or checkData() mean anything, and a changed count lasts only once saveData()
 * has written it.
 */
#include "game/meta/Collectable.h"

#include <limits>

#include "engine/ui/Text.h"
#include "game/core/GameServices.h"
#include "game/core/SavedRecord.h"
#include "game/core/RemoteDataManager.h"
#include "game/core/SavedNumber.h"
#include "platform/Store.h"

namespace zumbrel {

namespace {

void writeText(const Ref<GameObject>& icon, const std::string& text) {
    GameObject* o = icon.get();
    GameObject* t = o ? o->find("Text") : nullptr;
    if (Text* label = t ? t->getComponent<Text>() : nullptr) label->setText(text);
}

} // namespace

void Collectable::loadData() {
    collected = SavedInt(getCollectedIndex(), 0, 0, std::numeric_limits<int>::max()).read();
    // getData reads the value as a number cut toward zero.
    toBeCollected = RemoteDataManager::getData("collectable_" + name);
}

void Collectable::saveData() const {
    // Key and limits match those in loadData(), so a count written here reads back unchanged.
    SavedInt(getCollectedIndex(), 0, 0, std::numeric_limits<int>::max()).write(collected);
}

void Collectable::setText() const {
    // With 3 of 10 found, both icons read "3/10".
    const std::string text = std::to_string(collected) + "/" + std::to_string(toBeCollected);
    writeText(UIItem, text);
    writeText(UIItemOld, text);
}

} // namespace zumbrel
