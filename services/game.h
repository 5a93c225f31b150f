// Game: one cross-promoted game of the catalogue, handed to the game-over banner. An empty
// Game (empty strings, no shows left) means there is nothing to show.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/net/http_request.h"

struct Game {
    std::string key;          // the title's ASCII letters: the save-file key of its show counter
    std::string title;        // the "title" attribute
    std::string link;         // the "link" attribute, opened when the banner is pressed
    std::string imageUrl;     // the "image" attribute
    std::string imagePath;    // where the picture is kept in the writable folder
    int showsLeft = 0;        // shows left in the current turn
    bool imageReady = false;  // the picture is on disk at imagePath
    engine::RefPtr<engine::network::HttpRequest> imageRequest;  // its download under way
};
