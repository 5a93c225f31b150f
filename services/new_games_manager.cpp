// The catalogue, its pictures and the turns of the games.
#include "services/new_games_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/instance_slot.h"
#include "engine/core/log.h"
#include "engine/net/http_response.h"
#include "services/instance_request.h"
#include "services/online_settings.h"
#include "services/promo_pictures.h"
#include "storage/atomic_file.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"
#include "storage/xml_nav.h"
#include "storage/xml_read.h"

using engine::network::HttpResponse;

namespace {

std::string attribute(xtree* tag, const char* name) {
    engine::String* value = xml_attr(tag, name);
    return value ? value->getCString() : "";
}

}  // namespace

NewGamesManager* NewGamesManager::getInstance() {
    return engine::lazyInstance<NewGamesManager>();
}

void NewGamesManager::resetInstance() {
    engine::instanceSlot<NewGamesManager>().reset();
}

void NewGamesManager::requestGames() {
    if (catalogueRequest) return;
    catalogueRequest =
        sendGetToInstance(catalogueUrl(), "GET games", &NewGamesManager::onCatalogueReply);
}

void NewGamesManager::requestImage(Game& game) {
    if (game.imageRequest) return;
    game.imageRequest =
        sendGetToInstance(game.imageUrl, "GET image", &NewGamesManager::onImageReply);
}

void NewGamesManager::onCatalogueReply(HttpResponse* response) {
    if (response->getHttpRequest() != catalogueRequest.get()) return;
    catalogueRequest = nullptr;
    if (!response->isSucceed()) return;  // asked again at the next scene build
    std::string text = response->getResponseDataString();
    xtree* document = xtree_parse_str(text.data(), text.size());
    if (*xtree_error(document)) {
        engine::log("Catalogue %s does not parse: %s", response->getHttpRequest()->getUrl().c_str(),
                    xtree_error(document));
    } else {
        xtree* android = xml_child(document, "android");
        for (xtree* entry = xml_child_first(android); entry; entry = xml_ordered(entry)) {
            Game game;
            if (!readEntry(entry, game)) continue;
            game.imageReady = std::filesystem::is_regular_file(game.imagePath);
            games.push_back(std::move(game));
            if (!games.back().imageReady) requestImage(games.back());
        }
    }
    xml_free(document);
    ready = true;
}

bool NewGamesManager::readEntry(xtree* entry, Game& game) {
    if (!xml_attr(entry, "title") || !xml_attr(entry, "link") || !xml_attr(entry, "image"))
        return false;
    game.title = attribute(entry, "title");
    game.link = attribute(entry, "link");
    game.imageUrl = attribute(entry, "image");
    game.key = save_key::promoOffersKey(game.title);
    // The counter sits beside the player's own values: it must not be one of them.
    if (game.key.empty() || save_key::isFixedKey(game.key)) {
        engine::log("Catalogue: \"%s\" is not offered: its key \"%s\" is not a counter's",
                    game.title.c_str(), game.key.c_str());
        return false;
    }
    std::string file = pictureFileName(game.imageUrl);
    if (file.empty()) {
        engine::log("Catalogue: \"%s\" is not offered: its picture \"%s\" names no file",
                    game.title.c_str(), game.imageUrl.c_str());
        return false;
    }
    game.imagePath = picturesFolder() + file;
    game.showsLeft = UserData::getInstance()->get_int(game.key.c_str(), kShowsPerTurn);
    return true;
}

void NewGamesManager::onImageReply(HttpResponse* response) {
    auto game = std::find_if(games.begin(), games.end(), [response](const Game& g) {
        return g.imageRequest.get() == response->getHttpRequest();
    });
    if (game == games.end()) return;
    game->imageRequest = nullptr;
    if (!response->isSucceed()) return;
    const std::vector<char>& bytes = response->getResponseData();
    if (!isShowablePicture(bytes.data(), bytes.size())) {
        engine::log("Catalogue: the picture %s is not a PNG or JPEG of at most %dx%d",
                    game->imageUrl.c_str(), kMaxPictureSide, kMaxPictureSide);
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(picturesFolder(), ignored);
    // Written whole or not at all: a cut-off write never leaves a picture "on disk".
    game->imageReady = writeFileAtomically(game->imagePath, bytes.data(), bytes.size());
}

Game NewGamesManager::getNextGame() {
    if (games.empty()) return {};
    Game* next = nullptr;
    for (Game& game : games)
        if (game.showsLeft > 0 && (!next || game.showsLeft < next->showsLeft)) next = &game;
    UserData* saved = UserData::getInstance();
    if (!next) {  // every turn is over: a new one starts, and this call shows nothing
        for (Game& game : games) {
            game.showsLeft = kShowsPerTurn;
            saved->set_int(game.showsLeft, game.key.c_str());
            saved->serialize();
        }
        return {};
    }
    --next->showsLeft;
    saved->set_int(next->showsLeft, next->key.c_str());  // saved with the next write
    if (next->imageReady) return *next;
    requestImage(*next);  // the show is used up all the same
    return {};
}
