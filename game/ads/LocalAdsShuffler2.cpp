/*
 * Adds a second registered name; all behaviour comes from LocalAdsShuffler.
 */
#include "game/ads/LocalAdsShuffler2.h"

SL_REGISTER(LocalAdsShuffler2);
