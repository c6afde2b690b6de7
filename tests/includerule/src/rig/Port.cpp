#include <keying/Keyer.h>
#include <logging/Part.h>
#include <sys/ioctl.h>
#include <QtCore/QObject>
