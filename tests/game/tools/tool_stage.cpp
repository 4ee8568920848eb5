/*
 * Registers the CallRecorder class here, in one source file, not the header.
 */
#include "tests/game/tools/tool_stage.h"

namespace sl::test {

SL_REGISTER(CallRecorder);

}  // namespace sl::test
