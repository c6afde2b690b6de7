#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The contact list as the clipboard takes it: the header line, then the rows from the last shown to the
// first (the usual newest-first list thus reads oldest first), every field followed by a Tab except the
// last of its line, which is followed by CR LF.
QString contactListText(const QStringList& headers, const std::vector<QStringList>& rows);
