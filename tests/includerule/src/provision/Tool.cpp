#include "logging/Part.h"
#include "shell/Window.h"
