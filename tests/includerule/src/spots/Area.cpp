#include "spots/Area.h"
#include "logging/Part.h"
#include "rig/Port.h"
