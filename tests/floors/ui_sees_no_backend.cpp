// Built only by its test, which passes when the compiler cannot find the second header: the
// canvas components may not know the drawing seam that draws them.
#include "platform/backend/draw_list.h"
#include "platform/ui/text.h"
