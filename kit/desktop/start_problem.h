// Telling the player why the game will not start, before any window opens: one line on
// standard error and, for a windowed start on a machine with a display, a message box too,
// since a game started from a desktop menu has no terminal to read.
#pragma once

#include <string>

namespace kit::desktop {

void reportStartProblem(const std::string& message, bool windowed);

}  // namespace kit::desktop
