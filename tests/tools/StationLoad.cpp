// A station's load on a shared log, for scripts/two-mount-check: stations that log contacts as fast as a
// busy contest never does, a station that reloads the log as the refresh does, and the count afterwards of
// what the writing stations were told was stored and is missing. Everything goes through the program's own
// log code; the command line says which part each process plays.
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "logging/LogSchema.h"
#include "logging/NewContact.h"
#include "logging/SharedLog.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"

using namespace std::chrono_literals;
using std::chrono::steady_clock;

namespace {

constexpr auto kRefresh = 6s;  // the shortest refresh interval the program allows

const char kUsage[] =
    "usage: tarnel-station-load create <log>\n"
    "       tarnel-station-load write <log> <station> <seconds> <report> [options]\n"
    "       tarnel-station-load read <log> <seconds> <report> [options]\n"
    "       tarnel-station-load check <log> <report>...\n"
    "write: logs contacts S<station>N<n> every 10 to 40 ms and records each one it was told was stored.\n"
    "       On SIGUSR1 the next contact is written in a transaction that stops the process (SIGSTOP) half\n"
    "       way, as a laptop suspended in the middle of a write, until it is continued (SIGCONT).\n"
    "read:  reloads the log whenever its count changes, as every station's refresh does, and says at the\n"
    "       end whether the handshake let it write.\n"
    "       Both beat at each refresh and answer the question about a station that stopped answering.\n"
    "options: --unguarded       opens the log without the stations' handshake, as before it existed\n"
    "         --computer NAME   the station runs on a computer of its own, NAME, with a boot and machine\n"
    "                           of that name, instead of this one\n"
    "         --answer TEXT     what the operator types when asked whether a station's computer is\n"
    "                           switched off (OFF takes over); without it the question is cancelled\n"
    "check: the integrity of the log, the contacts the reports name as stored that it lacks, whether a\n"
    "       station noticed the damage, the questions asked and answered, and how many writing stations\n"
    "       could still write at the end.\n";

// Set by the SIGUSR1 handler and cleared by the loop in write(). Several signals that arrive
// before the loop looks count as one request.
volatile sig_atomic_t freezeAsked = 0;

// Appends lines to a report as they happen, so that a process cut off leaves what it was told.
class Report {
public:
    explicit Report(const QString& path) : file_(path) {
        // Appending keeps what an earlier run left under the same path, and check() then counts
        // the lines of both runs together.
        file_.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    void line(const QString& text) {
        file_.write(text.toUtf8() + '\n');
        // Hands the line to the kernel at once; left in QFile's buffer, it would be lost if the
        // process were killed.
        file_.flush();
    }

private:
    QFile file_;
};

// How a station plays its part: the options of its command line.
struct Part {
    bool unguarded = false;
    StationHandshake::Computer computer = StationHandshake::Computer::thisOne();
    QString answer;  // to the question about a station that stopped answering
};

// The operator at a station: answers the question about a station that stopped answering as told, and
// reports it; every other message is in the report already.
class Operator : public Prompter {
public:
    // The report is held by reference and must outlive the operator, so write() and read() declare
    // it first.
    Operator(Report& report, QString answer) : report_(report), answer_(std::move(answer)) {}
    MsgAnswer message(const QString&, const QString&, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
    QString input(const QString& prompt, const QString&, const QString&) override {
        // A report holds one entry per line, so only the prompt's text before its first line break
        // is kept. An empty answer is written as "-", though the caller still gets the empty
        // string.
        report_.line(
            QStringLiteral("asked %1 answered %2")
                .arg(prompt.section(QLatin1String("\r\n"), 0, 0), answer_.isEmpty() ? "-" : answer_));
        return answer_;
    }
    std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    void beep() override {}

private:
    Report& report_;
    QString answer_;
};

// The log as a station opened it before the stations' handshake existed: the connection alone, which
// stores and counts contacts without asking the other stations.
class UnguardedLog {
public:
    Status open(const QString& path) { return db_.open(path); }
    Status store(const NewContact& contact) { return db_.InsertContact(contact.tableRow()); }
    // Whether the table's count differs from the last reload's; a failed count reloads too.
    bool changed() {
        int count = 0;
        // known_ starts at 0, so a log that already has contacts is reloaded at the first look and
        // an empty one is not. Only the number is compared: one row removed and another added
        // between two looks goes unnoticed.
        return !db_.CountLogRows(count) || count != known_;
    }
    Status reload() {
        int rows = 0;
        const Status s = db_.SelectLogByDateTime([&](const LogRowView&) {
            ++rows;
            return true;
        });
        // Kept unchanged after a failed reload, so that changed() goes on asking for one while the
        // counts differ.
        if (s) known_ = rows;
        return s;
    }

private:
    LogDatabase db_;
    int known_ = 0;
};

// Tries one contact per pass until the time is up and reports what came of it. A refused contact
// does not end the run; only a log that cannot be opened returns 1. The time is measured on the
// steady clock, which runs on while the process is stopped by SIGSTOP, so a long stop can use up
// the rest of the run.
int write(const QString& log, const QString& station, int seconds, const QString& reportPath,
          const Part& part) {
    const bool unguarded = part.unguarded;
    SystemClock clock;
    SharedLog shared(&LogVolume::of, part.computer);
    UnguardedLog unguardedLog;
    const Status opened = unguarded ? unguardedLog.open(log) : shared.open(log, clock);
    Report report(reportPath);
    Operator at(report, part.answer);
    if (!opened) {
        report.line(QStringLiteral("failed %1").arg(opened.description()));
        return 1;
    }
    // Until this line runs, SIGUSR1 has its default action and ends the process, so a script must
    // not send it before the station has started logging.
    std::signal(SIGUSR1, [](int) { freezeAsked = 1; });
    const auto end = steady_clock::now() + std::chrono::seconds(seconds);
    auto nextBeat = steady_clock::now() + kRefresh;
    QString lastRefusal;
    bool writing = false;
    for (int n = 1; steady_clock::now() < end; ++n) {
        if (steady_clock::now() >= nextBeat) {
            shared.heartbeat(kRefresh);
            shared.askAboutSilentStations(at);
            // Counted from the planned time, not from now, so missed beats are made up one per
            // pass. Stopped from second 5 to second 25, the station beats in each of the next four
            // passes (due at 6, 12, 18 and 24) and then waits for 30.
            nextBeat += kRefresh;
        }
        const ContactMoment now = contactMomentAt(clock.now(), 0);
        // Station "3" logs S3N1, S3N2 and so on. n also rises after a refusal, so gaps are normal,
        // but no call is repeated within a run. check() matches contacts by call alone, so writing
        // stations on one log need different names.
        const NewContact contact{.call = QStringLiteral("S%1N%2").arg(station).arg(n),
                                 .rstr = QStringLiteral("599"),
                                 .power = QStringLiteral("100"),
                                 .rsts = QStringLiteral("599"),
                                 .country = QStringLiteral("USA"),
                                 .date = now.date,
                                 .time = now.time,
                                 .band = QStringLiteral("20"),
                                 .transmitter = station};
        Status s = Status::ok();
        if (freezeAsked && !unguarded) {
            // Cleared before the write, so that a signal arriving during it asks for another stop
            // instead of being lost.
            freezeAsked = 0;
            // Goes through changeTable() rather than store() because the stop has to fall inside
            // the transaction, after the row is inserted and before the transaction ends.
            s = shared.changeTable([&](LogDatabase& db) {
                return db.inTransaction([&] {
                    const Status inserted = db.InsertContact(contact.tableRow());
                    // Stops the whole process here until SIGCONT; the outcome then reaches the
                    // report like that of any other contact. If the insert failed there is no
                    // stop, and the request is used up.
                    if (inserted) std::raise(SIGSTOP);
                    return inserted;
                });
            });
        } else {
            s = unguarded ? unguardedLog.store(contact) : shared.store(contact, false);
        }
        // Overwritten at each pass, so the closing line tells how the last attempt went, not
        // whether there were refusals earlier.
        writing = s.isOk();
        if (writing) {
            report.line(QStringLiteral("stored ") + contact.call);
        } else if (s.description() != lastRefusal) {
            lastRefusal = s.description();
            report.line(QStringLiteral("refused ") + lastRefusal);
        }
        // The upper bound is exclusive, so the pause is 10 to 40 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(10, 41)));
    }
    report.line(writing ? QStringLiteral("ended writing") : QStringLiteral("ended refused"));
    return 0;
}

// Looks at the log about five times a second and reloads it when told to, beating on the same
// schedule as write(). Failed reloads are reported and counted but do not end the run.
int read(const QString& log, int seconds, const QString& reportPath, const Part& part) {
    const bool unguarded = part.unguarded;
    SystemClock clock;
    SharedLog shared(&LogVolume::of, part.computer);
    UnguardedLog unguardedLog;
    Report report(reportPath);
    Operator at(report, part.answer);
    if (Status s = unguarded ? unguardedLog.open(log) : shared.open(log, clock); !s) {
        report.line(QStringLiteral("failed %1").arg(s.description()));
        return 1;
    }
    const auto end = steady_clock::now() + std::chrono::seconds(seconds);
    auto nextBeat = steady_clock::now() + kRefresh;
    int reloads = 0, failures = 0;
    while (steady_clock::now() < end) {
        if (steady_clock::now() >= nextBeat) {
            shared.heartbeat(kRefresh);
            shared.askAboutSilentStations(at);
            nextBeat += kRefresh;
        }
        if (unguarded ? unguardedLog.changed() : shared.poll(true, false) == SharedLog::Refresh::ReloadNow) {
            // Counts attempts, so the failed ones are included in the first number of the closing
            // line.
            ++reloads;
            if (Status s = unguarded ? unguardedLog.reload() : shared.reload(); !s) {
                ++failures;
                report.line(QStringLiteral("reload failed ") + s.description());
            }
        }
        std::this_thread::sleep_for(200ms);
    }
    report.line(QStringLiteral("reloads %1 failed %2").arg(reloads).arg(failures));
    // A reader attempts no write that could be refused, so the handshake's verdict is asked
    // instead. The line begins as a writer's refusal does, and check() counts both alike.
    if (const std::optional<WriteRefusal>& refusal = shared.handshake().verdict())
        report.line(QStringLiteral("refused ") + refusal->reason);
    return 0;
}

// SQLite's full integrity check, whatever the open's quicker check finds.
QString integrityOf(const QString& log) {
    QString result;
    {
        // The inner block destroys the query and the connection object before removeDatabase(),
        // which Qt requires: a connection still in use when removed draws a warning and leaks
        // resources.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(log);
        // Read-only, so that the check neither changes the log nor creates an empty one where the
        // file is missing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        // Lists at most five problems. A sound database answers with the single row "ok", which
        // check() compares against.
        if (!db.open() || !q.exec(QStringLiteral("PRAGMA integrity_check(5)"))) {
            result = QStringLiteral("cannot be checked: ") + q.lastError().text();
        } else {
            QStringList lines;
            while (q.next()) lines << q.value(0).toString().simplified();
            result = lines.join(QStringLiteral("; "));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return result;
}

// Compares what the reports say was stored with what the log holds. The calls are collected first,
// then each report is read line by line by its opening word, and the totals decide the exit code.
int check(const QString& log, const QStringList& reports) {
    QTextStream out(stdout);
    const QString integrity = integrityOf(log);
    out << "integrity: " << integrity << '\n';
    LogDatabase db;
    QSet<QString> inLog;
    // If the log cannot be opened the set stays empty, and every contact reported as stored counts
    // as lost. A read that breaks off has a similar effect for the rows it did not reach.
    if (Status s = db.open(log, LogDatabase::Access::ReadOnly); !s) {
        out << "log: cannot be opened: " << s.description() << '\n';
    } else {
        const Status read = db.SelectWholeLog([&](LogRow&& row) {
            inLog.insert(row.calls);
            return true;
        });
        out << "log: " << inLog.size() << " contacts" << (read ? "" : " read before the read failed: ")
            << (read ? QString() : read.description()) << '\n';
    }
    int stored = 0, lost = 0, refusing = 0, failed = 0, writingAtEnd = 0, noticedDamage = 0;
    int questions = 0, offs = 0, storedBeforeOff = 0;
    for (const QString& path : reports) {
        QFile file(path);
        // A report that cannot be read adds nothing to the sums but still counts in the "of"
        // number of the total line.
        if (!file.open(QIODevice::ReadOnly)) continue;
        // -1 means that OFF was not answered; 0 means that it was, before the first contact was
        // stored.
        int told = 0, missing = 0, asked = 0, toldBeforeOff = -1;
        QStringList refusals, answers;
        QString failure;
        bool writing = false, damage = false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("stored ")) {
                ++told;
                // 7 is the length of "stored ", so "stored S3N7" looks up "S3N7".
                if (!inLog.contains(QString::fromUtf8(line.mid(7)))) ++missing;
            } else if (line.startsWith("refused ")) {
                const QString refusal = QString::fromUtf8(line.mid(8));
                // Noticing damage is recognised by these words in a refusal; the text of a
                // "failed" line is not searched for them.
                damage = damage || refusal.contains(QLatin1String("is damaged"));
                if (!refusals.contains(refusal)) refusals << refusal;
            } else if (line.startsWith("failed ")) {
                failure = QString::fromUtf8(line.mid(7));
            } else if (line.startsWith("asked ")) {
                ++asked;
                // The last " answered " is taken, since the prompt before it could hold the same
                // word; 10 is its length with both blanks.
                const QString answer = QString::fromUtf8(line.mid(line.lastIndexOf(" answered ") + 10));
                // Only the first OFF sets the mark, so contacts stored after it are left out of
                // the number.
                if (answer == QLatin1String("OFF") && toldBeforeOff < 0) toldBeforeOff = told;
                if (!answers.contains(answer)) answers << answer;
            } else if (line == "ended writing") {
                writing = true;
            }
        }
        stored += told;
        lost += missing;
        if (!refusals.isEmpty()) ++refusing;
        if (!failure.isEmpty()) ++failed;
        if (writing) ++writingAtEnd;
        if (damage) ++noticedDamage;
        questions += asked;
        if (toldBeforeOff >= 0) {
            ++offs;
            storedBeforeOff += toldBeforeOff;
        }
        out << path.section(u'/', -1) << ": stored " << told << ", lost " << missing
            << (writing ? ", writing at the end" : ", not writing at the end")
            << (asked ? QStringLiteral(", asked %1 time(s) about a silent station, answered %2")
                            .arg(asked)
                            .arg(answers.join(QLatin1String(" / ")))
                      : QString())
            << (toldBeforeOff > 0 ? QStringLiteral(", %1 stored before OFF").arg(toldBeforeOff) : QString())
            << (refusals.isEmpty() ? QString()
                                   : QStringLiteral(", refused: ") + refusals.join(QLatin1String(" / ")))
            << (failure.isEmpty() ? QString() : QStringLiteral(", could not open the log: ") + failure)
            << '\n';
    }
    // A check that could not be run gives another text than "ok" and so counts as damage too.
    const bool damaged = integrity != QLatin1String("ok");
    out << "total: acknowledged " << stored << ", lost " << lost << ", damaged "
        << (!damaged        ? "no"
            : noticedDamage ? "yes, noticed"
                            : "yes, unnoticed")
        << ", stations refused " << refusing << ", could not open the log " << failed
        << ", writing at the end " << writingAtEnd << " of " << reports.size() << ", questions " << questions
        << ", answered OFF by " << offs << " (stored before OFF " << storedBeforeOff << ")\n";
    // 0 needs all three: nothing lost, no damage that went unnoticed, and at least one station
    // writing at the end. Noticed damage with nothing lost and one writer gives 0; a single lost
    // contact gives 2, as does a call without reports.
    return lost == 0 && (!damaged || noticedDamage) && writingAtEnd > 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    // value() gives an empty string when there are no arguments, where a[0] would be out of range.
    const QString mode = a.value(0);
    if (mode == QLatin1String("create") && a.size() == 2) {
        const Status s = createEmptyLogFile(a[1]);
        if (!s) std::fprintf(stderr, "%s\n", qPrintable(s.description()));
        return s ? 0 : 1;
    }
    if (mode == QLatin1String("write") || mode == QLatin1String("read")) {
        QStringList places;
        Part part;
        bool understood = true;
        // Options may stand anywhere among the positional arguments, which keep their order in
        // places.
        for (int i = 1; i < a.size(); ++i) {
            if (a[i] == QLatin1String("--unguarded")) {
                part.unguarded = true;
            } else if (a[i] == QLatin1String("--computer") && i + 1 < a.size()) {
                // The name is taken from the next argument. As the last argument, --computer has
                // none, falls through to the "--" case and leads to the usage text.
                const QByteArray name = a[++i].toLatin1();
                // "lap" gives host "lap", boot "lap-boot" and machine "lap-machine", so processes
                // on one machine can pass for stations on different computers.
                part.computer = {.host = name, .boot = name + "-boot", .machine = name + "-machine"};
            } else if (a[i] == QLatin1String("--answer") && i + 1 < a.size()) {
                part.answer = a[++i];
            } else if (a[i].startsWith(QLatin1String("--"))) {
                understood = false;
            } else {
                places << a[i];
            }
        }
        // toInt() gives 0 for text that is no number, so such a run opens the log and ends without
        // a single pass.
        if (understood && mode == QLatin1String("write") && places.size() == 4)
            return write(places[0], places[1], places[2].toInt(), places[3], part);
        if (understood && mode == QLatin1String("read") && places.size() == 3)
            return read(places[0], places[1].toInt(), places[2], part);
    }
    if (mode == QLatin1String("check") && a.size() >= 2) return check(a[1], a.mid(2));
    // Reached by an unknown mode, an unknown option or a wrong number of arguments.
    std::fputs(kUsage, stderr);
    return 64;
}
