// The balance lab on the command line:
//   tindra --simulate ROUNDS [--sweep NAME=FROM:TO:STEP]... [--players LIST] [--jobs N]
//          [--shard K/N] [--out DIR] [--round-cap SECONDS]
//   tindra --merge DIR... [--out DIR]
// Every input is checked before a round is played: a bad one gives one line naming the
// problem and the valid choices, exit status 2, and nothing written.
#pragma once

#include "app/desktop/desktop_flags.h"

// The exit status: 0 done; 1 done in part (missing rounds, no picture) or failed; 2 bad
// input; 130 interrupted.
int runBalanceLab(const DesktopFlags& flags);
