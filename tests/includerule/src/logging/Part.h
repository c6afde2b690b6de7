// A window part: it is handed the application object and includes what lies below it.
#include "app/App.h"
#include "platform/Status.h"
