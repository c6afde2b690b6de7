#pragma once

#include <QString>
#include <optional>

#include "spots/PackSpotSettings.h"

// Where the AGW Packet Engine can be had, for the help and the registration failure texts.
inline constexpr char kAgwEngineDownloadAddress[] = "https://www.sv2agw.com/downloads/";

// The help the spotting terminal shows for a chosen source, paragraphs separated by empty lines; empty
// when no source is chosen.
QString spotHelpText(SpotSource source);

// The caption over the send box for a chosen source: how to type to that link. Nothing for "None", which
// leaves the caption as it was.
std::optional<QString> sendBoxCaption(SpotSource source);
