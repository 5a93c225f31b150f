// ItemsManager: the ten egg skins and which of them the player owns, kept in the save file
// under "purchased". Egg 0 is always owned; ownership only grows.
#pragma once

#include <vector>

#include "engine/core/masked.h"

struct Item {
    engine::Masked<int> id;  // the egg's index, 0 to 9
    bool purchased = false;
};

class ItemsManager {
public:
    static constexpr int kItemCount = 10;

    static ItemsManager* getInstance();
    // Reads the owned eggs from the save file (getInstance builds the one the game uses).
    ItemsManager();

    const std::vector<Item>& getItems() const { return items_; }
    // Null (and one log line) for an index outside 0 to 9.
    Item* getItem(int index);
    // Marks the egg owned and saves; coins are the caller's business.
    void purchaseItem(int index);
    bool isAllEggsPurchased() const;
    // Stores the owned ids under "purchased" and writes the save file.
    void serialize();

private:
    std::vector<Item> items_;
};
