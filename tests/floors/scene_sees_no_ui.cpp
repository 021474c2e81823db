// Built only by its test, which passes when the compiler cannot find the second header: the
// scene core may not know the components built on it.
#include "platform/scene/world.h"
#include "platform/ui/image.h"
