/*
 * Makes the kill zone behaviour of dest_obj available as destroy_gold.
 */
#include "game/activities/gold/destroy_gold.h"

SL_REGISTER(destroy_gold);
