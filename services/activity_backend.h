// The bridge's own access to the activity back-end: whichever back-end is installed, its
// answers come to the bridge.
#pragma once

#include "kit/activity.h"

kit::Activity& bridgeBackend();
