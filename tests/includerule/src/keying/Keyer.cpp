#include "spots/Area.h"
