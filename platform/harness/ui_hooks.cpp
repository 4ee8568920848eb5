/*
 * Keeps both UI hooks in function-local statics, built on first use, so ui_bridge.cpp can install
 * them during static initialisation whatever order files start in; setting one again replaces it.
 */
#include "platform/harness/ui_hooks.h"

namespace sl {
namespace {
UiScreenPointResolver& resolverSlot() {
    static UiScreenPointResolver resolver;
    return resolver;
}
UiClickHandler& clickSlot() {
    static UiClickHandler handler;
    return handler;
}
}  // namespace

void setUiScreenPointResolver(UiScreenPointResolver resolver) {
    resolverSlot() = std::move(resolver);
}
const UiScreenPointResolver& uiScreenPointResolver() {
    return resolverSlot();
}
void setUiClickHandler(UiClickHandler handler) {
    clickSlot() = std::move(handler);
}
const UiClickHandler& uiClickHandler() {
    return clickSlot();
}

}  // namespace sl
