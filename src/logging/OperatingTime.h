#pragma once

#include <QString>

// The operating time as "hh:mm:ss"; a part of 100 or more shows its last two digits.
QString operatingTimeText(double seconds);
