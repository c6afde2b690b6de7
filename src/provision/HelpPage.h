#pragma once

#include <QStringList>

inline constexpr char kHelpPageFile[] = "rdTarnelNet.txt";

// The lines of the operator's help page that the Help menu and the station dialog show.
QStringList helpPageLines();
