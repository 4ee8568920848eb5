/*
 * Gives each new Object the next id, counting from 1.
 */
#include "platform/core/object.h"

namespace sl {

static uint64_t nextInstanceId = 1;

Object::Object() : instanceId_(nextInstanceId++) {}

}  // namespace sl
