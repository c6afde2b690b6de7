#include "app/Window.h"
#include "platform/Status.h"
