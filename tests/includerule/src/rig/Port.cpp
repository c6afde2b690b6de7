#include <sys/ioctl.h>
#include <QtCore/QObject>
#include <logging/Part.h>
#include <keying/Keyer.h>
