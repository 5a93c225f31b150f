// NewGamesManager: the cross-promotion catalogue. It downloads the list of games (again at
// each scene build until one download has been read), downloads each game's picture into
// the pictures folder, and hands out the next game to show, so that each game is shown
// twice in a row and the games take turns. The show counters live in the save file.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/net/http_request.h"
#include "services/game.h"
#include "storage/xtree.h"

namespace engine::network {
class HttpResponse;
}

class NewGamesManager {
public:
    static constexpr int kShowsPerTurn = 2;

    static NewGamesManager* getInstance();
    // Forgets the instance (tests); replies to its requests are then ignored.
    static void resetInstance();

    // Downloads the catalogue, unless a download is under way.
    void requestGames();
    bool isReady() const { return ready; }
    bool isFirst() const { return first; }
    // Downloads the game's picture, unless its download is under way.
    void requestImage(Game& game);
    // The game to show now (using up one of its shows), or an empty Game.
    Game getNextGame();

    std::vector<Game> games;  // in catalogue order
    bool ready = false;       // a catalogue reply arrived and was read
    bool first = true;        // cleared by the scene at its first game-over check
    engine::RefPtr<engine::network::HttpRequest> catalogueRequest;

private:
    void onCatalogueReply(engine::network::HttpResponse* response);
    void onImageReply(engine::network::HttpResponse* response);
    // The game a catalogue entry describes; false for an entry that cannot be offered.
    static bool readEntry(xtree* entry, Game& game);
};
