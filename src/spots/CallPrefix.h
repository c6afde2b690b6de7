#pragma once

#include <QString>

// The short label a spotted call gets on the band maps: its prefix up to the last call-area digit
// ("DL1ABC" gives "DL1"). A portable call is labelled by the part that names where the station is:
// "KH6/K1ABC" gives "KH6", "DL1ABC/W3" gives "W3", a lone call-area digit replaces the home one
// ("K1ABC/4" gives "K4"). Calls shorter than three characters get no label.
QString CallPrefix(const QString& call);
