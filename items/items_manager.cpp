// ItemsManager: "purchased" holds the owned ids separated by spaces, e.g. "0 3".
#include "items/items_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "services/game_services_helpers.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"
#include "storage/value_strings.h"

ItemsManager* ItemsManager::getInstance() {
    static ItemsManager instance;
    return &instance;
}

ItemsManager::ItemsManager() {
    engine::String* saved = UserData::getInstance()->get_string(
        save_key::purchased, engine::String::create(save_key::purchasedDefault));
    std::vector<int> owned;
    tokenize2int(saved->getCString(), &owned, " ");
    for (int index = 0; index < kItemCount; ++index) {
        bool purchased = index == 0 || std::find(owned.begin(), owned.end(), index) != owned.end();
        items_.push_back({index, purchased});
    }
}

Item* ItemsManager::getItem(int index) {
    if (index >= 0 && index < kItemCount) return &items_[index];
    engine::log("ItemsManager: there is no egg %d", index);
    return nullptr;
}

void ItemsManager::purchaseItem(int index) {
    Item* item = getItem(index);
    if (!item) return;
    char flag[16];
    std::snprintf(flag, sizeof flag, "egg%d", index);
    writeBoolToCloud(true, flag);
    item->purchased = true;
    serialize();
}

bool ItemsManager::isAllEggsPurchased() const {
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& item) { return item.purchased; });
}

void ItemsManager::serialize() {
    std::string owned;
    for (const Item& item : items_) {
        if (!item.purchased) continue;
        if (!owned.empty()) owned += ' ';
        owned += std::to_string(item.id.get());
    }
    UserData::getInstance()->set_string(owned.c_str(), save_key::purchased);
    UserData::getInstance()->serialize();
}
