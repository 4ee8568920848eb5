// The fade shared by the loading overlays: the images at "Panel/LoadingImg"
// and "Panel/LoadingImg/Image" under an overlay's root tween their alpha.
#pragma once

#include "platform/script.h"

void fadeLoadingImages(sl::GameObject& overlayRoot, float alpha, float seconds);
