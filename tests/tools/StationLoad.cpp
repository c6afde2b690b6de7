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

using namespace std::chrono_literals;
using std::chrono::steady_clock;

namespace {

constexpr auto kRefresh = 6s;  // the shortest refresh interval the program allows

const char kUsage[] =
    "usage: tarnel-station-load create <log>\n"
    "       tarnel-station-load write <log> <station> <seconds> <report> [--unguarded]\n"
    "       tarnel-station-load read <log> <seconds> <report> [--unguarded]\n"
    "       tarnel-station-load check <log> <report>...\n"
    "write: logs contacts S<station>N<n> every 10 to 40 ms and records each one it was told was stored;\n"
    "       --unguarded opens the log without the stations' handshake, as before it existed. On SIGUSR1\n"
    "       the next contact is written in a transaction that stops the process (SIGSTOP) half way, as a\n"
    "       laptop suspended in the middle of a write, until it is continued (SIGCONT).\n"
    "read:  reloads the log whenever its count changes, as every station's refresh does, and says at the\n"
    "       end whether the handshake let it write.\n"
    "check: the integrity of the log, the contacts the reports name as stored that it lacks, whether a\n"
    "       station noticed the damage, and how many writing stations could still write at the end.\n";

volatile sig_atomic_t freezeAsked = 0;

// Appends lines to a report as they happen, so that a process cut off leaves what it was told.
class Report {
public:
    explicit Report(const QString& path) : file_(path) {
        file_.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    void line(const QString& text) {
        file_.write(text.toUtf8() + '\n');
        file_.flush();
    }

private:
    QFile file_;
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
        return !db_.CountLogRows(count) || count != known_;
    }
    Status reload() {
        int rows = 0;
        const Status s = db_.SelectLogByDateTime([&](const LogRowView&) {
            ++rows;
            return true;
        });
        if (s) known_ = rows;
        return s;
    }

private:
    LogDatabase db_;
    int known_ = 0;
};

int write(const QString& log, const QString& station, int seconds, const QString& reportPath,
          bool unguarded) {
    SystemClock clock;
    SharedLog shared;
    UnguardedLog unguardedLog;
    const Status opened = unguarded ? unguardedLog.open(log) : shared.open(log, clock);
    Report report(reportPath);
    if (!opened) {
        report.line(QStringLiteral("failed %1").arg(opened.description()));
        return 1;
    }
    std::signal(SIGUSR1, [](int) { freezeAsked = 1; });
    const auto end = steady_clock::now() + std::chrono::seconds(seconds);
    auto nextBeat = steady_clock::now() + kRefresh;
    QString lastRefusal;
    bool writing = false;
    for (int n = 1; steady_clock::now() < end; ++n) {
        if (steady_clock::now() >= nextBeat) {
            shared.heartbeat(kRefresh);
            nextBeat += kRefresh;
        }
        const ContactMoment now = contactMomentAt(clock.now(), 0);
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
            freezeAsked = 0;
            s = shared.changeTable([&](LogDatabase& db) {
                return db.inTransaction([&] {
                    const Status inserted = db.InsertContact(contact.tableRow());
                    if (inserted) std::raise(SIGSTOP);
                    return inserted;
                });
            });
        } else {
            s = unguarded ? unguardedLog.store(contact) : shared.store(contact, false);
        }
        writing = s.isOk();
        if (writing) {
            report.line(QStringLiteral("stored ") + contact.call);
        } else if (s.description() != lastRefusal) {
            lastRefusal = s.description();
            report.line(QStringLiteral("refused ") + lastRefusal);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(10, 41)));
    }
    report.line(writing ? QStringLiteral("ended writing") : QStringLiteral("ended refused"));
    return 0;
}

int read(const QString& log, int seconds, const QString& reportPath, bool unguarded) {
    SystemClock clock;
    SharedLog shared;
    UnguardedLog unguardedLog;
    Report report(reportPath);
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
            nextBeat += kRefresh;
        }
        if (unguarded ? unguardedLog.changed() : shared.poll(true, false) == SharedLog::Refresh::ReloadNow) {
            ++reloads;
            if (Status s = unguarded ? unguardedLog.reload() : shared.reload(); !s) {
                ++failures;
                report.line(QStringLiteral("reload failed ") + s.description());
            }
        }
        std::this_thread::sleep_for(200ms);
    }
    report.line(QStringLiteral("reloads %1 failed %2").arg(reloads).arg(failures));
    if (const std::optional<WriteRefusal>& refusal = shared.handshake().verdict())
        report.line(QStringLiteral("refused ") + refusal->reason);
    return 0;
}

// SQLite's full integrity check, whatever the open's quicker check finds.
QString integrityOf(const QString& log) {
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(log);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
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

int check(const QString& log, const QStringList& reports) {
    QTextStream out(stdout);
    const QString integrity = integrityOf(log);
    out << "integrity: " << integrity << '\n';
    LogDatabase db;
    QSet<QString> inLog;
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
    for (const QString& path : reports) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        int told = 0, missing = 0;
        QStringList refusals;
        QString failure;
        bool writing = false, damage = false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("stored ")) {
                ++told;
                if (!inLog.contains(QString::fromUtf8(line.mid(7)))) ++missing;
            } else if (line.startsWith("refused ")) {
                const QString refusal = QString::fromUtf8(line.mid(8));
                damage = damage || refusal.contains(QLatin1String("is damaged"));
                if (!refusals.contains(refusal)) refusals << refusal;
            } else if (line.startsWith("failed ")) {
                failure = QString::fromUtf8(line.mid(7));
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
        out << path.section(u'/', -1) << ": stored " << told << ", lost " << missing
            << (writing ? ", writing at the end" : ", not writing at the end")
            << (refusals.isEmpty() ? QString()
                                   : QStringLiteral(", refused: ") + refusals.join(QLatin1String(" / ")))
            << (failure.isEmpty() ? QString() : QStringLiteral(", could not open the log: ") + failure)
            << '\n';
    }
    const bool damaged = integrity != QLatin1String("ok");
    out << "total: acknowledged " << stored << ", lost " << lost << ", damaged "
        << (!damaged        ? "no"
            : noticedDamage ? "yes, noticed"
                            : "yes, unnoticed")
        << ", stations refused " << refusing << ", could not open the log " << failed
        << ", writing at the end " << writingAtEnd << " of " << reports.size() << '\n';
    return lost == 0 && (!damaged || noticedDamage) && writingAtEnd > 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    const QString mode = a.value(0);
    if (mode == QLatin1String("create") && a.size() == 2) {
        const Status s = createEmptyLogFile(a[1]);
        if (!s) std::fprintf(stderr, "%s\n", qPrintable(s.description()));
        return s ? 0 : 1;
    }
    if (mode == QLatin1String("write") && (a.size() == 5 || (a.size() == 6 && a[5] == "--unguarded")))
        return write(a[1], a[2], a[3].toInt(), a[4], a.size() == 6);
    if (mode == QLatin1String("read") && (a.size() == 4 || (a.size() == 5 && a[4] == "--unguarded")))
        return read(a[1], a[2].toInt(), a[3], a.size() == 5);
    if (mode == QLatin1String("check") && a.size() >= 2) return check(a[1], a.mid(2));
    std::fputs(kUsage, stderr);
    return 64;
}
