#pragma once

#include <QByteArray>
#include <optional>

#include "rig/RigReading.h"
#include "rig/RigTypes.h"

// What the poll sends and how it reads the answer, by rig type. The alternating types ask for the
// frequency at one request and the mode at the next, and read the answer by what was asked last.

// Icom, the Omni VI, the Ten-Tec front panel and the FTdx9000 alternate their two requests.
bool alternatesRequests(RigModel model);

// The bytes of one request tick (empty: nothing to send). `frequencyTurn` chooses the request of an
// alternating type. Nothing when a hexadecimal read command holds a pair that is not hexadecimal: the
// tick fails and is tried again.
std::optional<QByteArray> pollRequest(RigModel model, const RigReadCommands& commands, bool convertToHex,
                                      bool frequencyTurn);

// The length of the answer of the Yaesu binary types, which carry no frame marks: the poll waits for
// all of it before it asks again. 0 for the others.
qsizetype unframedReplyLength(RigModel model);

// Runs the parser of the type over the reply; `frequencyRequested` says which request an alternating
// type's reply answers. "Ten Tec Pegasus", "Other" and "None" have no serial parser.
void parseReply(RigModel model, QByteArrayView reply, const RigReadCommands& commands,
                bool frequencyRequested, RigReading& reading);
