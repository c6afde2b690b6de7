/*
 * One benchmark body, captured for ten pairs of rig model and turn, prepares a reply up front and
 * then times nothing but parseReply on those same bytes. The request, the simulator and the
 * joining of the answer run before the timed loop, so their cost stays out of the figure.
 */
#include <benchmark/benchmark.h>

#include "rig/RigProtocol.h"
#include "support/RigSimulator.h"

// The parse of one reply per rig family, as every reply tick of the poll runs it (goal: under 2 us).
// The replies are the simulated rig's own answers to the type's read requests.

namespace {

struct FamilyReply {
    RigModel model;
    // Goes to pollRequest and to parseReply alike, so that the parser is told the same turn the
    // reply was asked for in. Icom is registered with both values, the other models with true.
    bool frequencyTurn;
};

void BM_ParseReply(benchmark::State& state, FamilyReply family) {
    const RigTypeRow& row = rigTypeRow(family.model);
    const RigReadCommands commands{row.defaults.readFrequencyCommand, row.defaults.readModeCommand};
    RigSimulator rig(family.model);
    rig.civEcho = row.family == RigFamily::IcomCiv;
    QByteArray reply;
    for (const QByteArray& part :
         rig.receive(*pollRequest(family.model, commands, false, family.frequencyTurn)))
        reply += part;
    // SkipWithError does not leave the function; the loop below then runs no iterations, and the
    // counter shows 0 bytes.
    if (reply.isEmpty()) state.SkipWithError("no answer");
    RigReading reading;
    for (auto _ : state) {
        parseReply(family.model, reply, commands, family.frequencyTurn, reading);
        benchmark::DoNotOptimize(reading);
    }
    state.counters["reply bytes"] = double(reply.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_ParseReply, Kenwood, FamilyReply{RigModel::Kenwood, true});
BENCHMARK_CAPTURE(BM_ParseReply, Kenwood2, FamilyReply{RigModel::Kenwood2, true});
BENCHMARK_CAPTURE(BM_ParseReply, IcomFrequency, FamilyReply{RigModel::Icom, true});
BENCHMARK_CAPTURE(BM_ParseReply, IcomMode, FamilyReply{RigModel::Icom, false});
BENCHMARK_CAPTURE(BM_ParseReply, Yaesu, FamilyReply{RigModel::Yaesu, true});
BENCHMARK_CAPTURE(BM_ParseReply, Yaesu890, FamilyReply{RigModel::Yaesu890, true});
BENCHMARK_CAPTURE(BM_ParseReply, Yaesu757GXII, FamilyReply{RigModel::Yaesu757GXII, true});
BENCHMARK_CAPTURE(BM_ParseReply, FTdx9000, FamilyReply{RigModel::YaesuFTdx9000, true});
BENCHMARK_CAPTURE(BM_ParseReply, TenTecFrontPanel, FamilyReply{RigModel::TenTecFrontPanel, true});
BENCHMARK_CAPTURE(BM_ParseReply, TenTecOrion, FamilyReply{RigModel::TenTecOrion, true});
