/*
 * Registers the empty script and does nothing else.
 */
#include "game/ads/InitializePlaymakerAds.h"

SL_REGISTER(InitializePlaymakerAds);
