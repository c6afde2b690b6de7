#pragma once

#include <QString>
#include <QStringList>

#include "platform/Status.h"

inline constexpr char kDefaultCtyCsvPath[] = "/usr/share/hamradio-files/cty.csv";

// Fills `workDir` (made when missing) with the files the program expects at its first start: the
// station preferences, an empty log, the help page, the two country files built from cty.csv and the
// band plan.
// Only missing files are written; an existing one is never touched. `added` receives the path of
// each file written. A failure with one file does not keep the others from being provided; the
// description then names every failure.
Status provisionWorkFolder(const QString& workDir, const QString& ctyCsvPath, QStringList& added);
