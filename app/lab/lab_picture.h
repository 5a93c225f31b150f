// The picture of a sweep, drawn by gnuplot: for each player, the survival curve of every
// setting (the share of rounds still alive at time t, median marked) and, beside it, the
// coins per minute of each setting. survival.png and survival.svg come from one script,
// plot.gp, left in the folder with its data (curves.dat, medians.dat, coins.dat) so that the
// picture can be restyled and drawn again by hand.
#pragma once

#include <string>
#include <vector>

#include "app/lab/lab_summary.h"
#include "engine/core/geometry.h"

// The picture's size in pixels for a number of players.
engine::Size pictureSize(size_t players);

// Writes the data and the script into `folder` and runs gnuplot there; "" or the problem.
std::string drawPicture(const LabResults& results, const std::vector<GroupSummary>& groups,
                        const std::string& folder);

// gnuplot's path on PATH, or "".
std::string findGnuplot();
