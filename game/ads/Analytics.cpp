/*
 * Swaps characters one for one, so "a-b.c" becomes "a_b_c" and the length never changes.
 */
#include "game/ads/Analytics.h"

void Analytics::Fix(std::string& text) {
    for (char& ch : text) {
        if (ch == ' ' || ch == '-' || ch == '/' || ch == '.')
            ch = '_';
    }
}
