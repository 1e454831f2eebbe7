// The run journal: number ranges and their arithmetic, the guard's look-up,
// claims taken one at a time and closed by hand, a journal that survives a
// killed writer or a damaged file, and the choice offered when a shared
// journal cannot be reached.
#include "journal/JournalForm.h"
#include "journal/JournalWorker.h"
#include "journal/NumberRanges.h"
#include "journal/RunRecorder.h"
#include "journal/SqlJournal.h"
#include "printing/SequenceList.h"
#include "testsupport/FixedClock.h"
#include "testsupport/RecordingPrinter.h"
#include "testsupport/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTest>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace numora;

Q_DECLARE_METATYPE(NumberRange)

class TestJournal : public QObject
{
    Q_OBJECT
private slots:
    void commonNumbers_data();
    void commonNumbers();
    void sequencesBecomeFewRanges_data();
    void sequencesBecomeFewRanges();
    void reprintedPagesClipTheRanges();
    void guardSeesPrintedAndUnfinishedRunsOnly();
    void numbersAreFoundOnTheirPageAndPosition();
    void damagedFileIsKeptAside();
    void failedWriteLeavesNoRecord();
    void killedWriterLeavesNoHalfRecord();
    void concurrentClaimsOfTheSameNumbersHaveOneWinner();
    void unfinishedClaimGuardsUntilClosed();
    void firstSchemaIsMigrated_data();
    void firstSchemaIsMigrated();
    void journalUrls_data();
    void journalUrls();
    void unreachableSharedJournalOffersPrintingWithoutClaim();
    void journalWindowClosesAnUnfinishedRun();
    void unrecordedEndIsReportedAndKeptToCheck();
    void claimOnSilentServerLetsEventsRunAndStops();
    void claimDoneAfterStopGuardsNothing();
};

// When the tests' runs end or are closed.
static const QDateTime Later(QDate(2026, 12, 9), QTime(15, 30));

static NumberRange range(qint64 first, qint64 last, qint64 step, int digits = 6, QString prefix = QStringLiteral("No:"))
{
    NumberRange r;
    r.prefix = prefix;
    r.digits = digits;
    r.first = first;
    r.last = last;
    r.step = step;
    r.position = 1;
    r.firstPage = 1;
    return r;
}

void TestJournal::commonNumbers_data()
{
    QTest::addColumn<NumberRange>("a");
    QTest::addColumn<NumberRange>("b");
    QTest::addColumn<QString>("common"); // "first last step" or "none"
    QTest::newRow("overlap") << range(1, 100, 1) << range(50, 150, 1) << QStringLiteral("50 100 1");
    QTest::newRow("apart") << range(1, 100, 1) << range(101, 200, 1) << QStringLiteral("none");
    QTest::newRow("interleaved steps never meet") << range(1, 99, 2) << range(2, 100, 2) << QStringLiteral("none");
    QTest::newRow("steps 4 and 6 meet every 12") << range(1, 100, 4) << range(1, 100, 6) << QStringLiteral("1 97 12");
    QTest::newRow("descending against ascending") << range(100, 1, -3) << range(10, 40, 1) << QStringLiteral("10 40 3");
    QTest::newRow("single inside") << range(7, 7, 0) << range(1, 13, 2) << QStringLiteral("7 7 0");
    QTest::newRow("single off the step") << range(8, 8, 0) << range(1, 13, 2) << QStringLiteral("none");
    QTest::newRow("other digit count") << range(1, 10, 1) << range(1, 10, 1, 3) << QStringLiteral("none");
    QTest::newRow("other prefix") << range(1, 10, 1) << range(1, 10, 1, 6, QStringLiteral("Nr:"))
                                  << QStringLiteral("none");
    QTest::newRow("twelve positions of a big run")
        << range(1, 1199989, 12) << range(1199977, 1199977, 0) << QStringLiteral("1199977 1199977 0");
}

void TestJournal::commonNumbers()
{
    QFETCH(NumberRange, a);
    QFETCH(NumberRange, b);
    QFETCH(QString, common);
    const auto c = numora::commonNumbers(a, b);
    QCOMPARE(c ? QStringLiteral("%1 %2 %3").arg(c->first).arg(c->last).arg(c->step) : QStringLiteral("none"), common);
    const auto back = numora::commonNumbers(b, a);
    QCOMPARE(bool(back), bool(c));
}

// A sequence entry as the generator hands it over: "[...]" marks the digits
// the number-text rule stated it wrote.
static void appendMarked(SequenceList &list, const QString &marked)
{
    const qsizetype at = marked.indexOf(QLatin1Char('['));
    const qsizetype end = marked.indexOf(QLatin1Char(']'));
    if (at < 0 || end < at) {
        list.append(QStringLiteral("head"), marked);
        return;
    }
    const QString digits = marked.mid(at + 1, end - at - 1);
    const QString body = marked.left(at) + digits + marked.mid(end + 1);
    list.append(QStringLiteral("head"), body, WrittenNumber{at, int(digits.size()), digits.toLongLong()});
}

void TestJournal::sequencesBecomeFewRanges_data()
{
    QTest::addColumn<QStringList>("bodies"); // page-major, two positions a page
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("twoPages");
    QTest::addColumn<QStringList>("ranges"); // "position first..last step page"
    const auto seq = [](std::initializer_list<const char *> l) {
        QStringList s;
        for (const char *t : l)
            s << QLatin1String(t);
        return s;
    };
    QTest::newRow("across the page") << seq({"No:[01]", "No:[02]", "No:[03]", "No:[04]", "No:[05]", "No:[06]"}) << false
                                     << false << seq({"1 No:01..No:05 2 p1", "2 No:02..No:06 2 p1"});
    QTest::newRow("read backwards") << seq({"A[1]", "A[2]", "A[3]", "A[4]"}) << true << false
                                    << seq({"2 A4..A2 -2 p1", "1 A3..A1 -2 p1"});
    QTest::newRow("each page twice counts once") << seq({"[7]", "[9]", "[7]", "[9]", "[8]", "[10]", "[8]", "[10]"})
                                                 << false << true << seq({"1 7..8 1 p1", "2 9 0 p1", "2 10 0 p3"});
    QTest::newRow("a new digit count starts a range")
        << seq({"[9]", "x", "[10]", "x"}) << false << false << seq({"1 9 0 p1", "2 x 0 p1", "1 10 0 p2", "2 x 0 p2"});
    QTest::newRow("a sign stays with the text") << seq({"No:-[5]", "No:-[6]", "No:-[7]", "No:-[8]"}) << false << false
                                                << seq({"1 No:-5..No:-7 2 p1", "2 No:-6..No:-8 2 p1"});
    QTest::newRow("no digits to count") << seq({"No:-", "No:"}) << false << false << seq({"1 No:- 0 p1", "2 No: 0 p1"});
    // Only the stated digits count: a digit the text gains after the number
    // (a check digit) belongs to the pattern.
    QTest::newRow("a digit after the number") << seq({"No:[11]0", "No:[12]0", "No:[13]0", "No:[14]0"}) << false << false
                                              << seq({"1 No:110..No:130 2 p1", "2 No:120..No:140 2 p1"});
}

void TestJournal::sequencesBecomeFewRanges()
{
    QFETCH(QStringList, bodies);
    QFETCH(bool, reverse);
    QFETCH(bool, twoPages);
    QFETCH(QStringList, ranges);
    SequenceList list(QStringLiteral("s"));
    for (const QString &b : bodies)
        appendMarked(list, b);
    QStringList got;
    for (const NumberRange &r : rangesOfSequence(list, 2, reverse, twoPages))
        got << QStringLiteral("%1 %2 %3 p%4")
                   .arg(r.position)
                   .arg(r.first == r.last ? r.firstText() : r.firstText() + QStringLiteral("..") + r.lastText())
                   .arg(r.step)
                   .arg(r.firstPage);
    QCOMPARE(got, ranges);
}

void TestJournal::reprintedPagesClipTheRanges()
{
    NumberRange r = range(101, 120, 1);
    r.firstPage = 1; // one number a page, pages 1..20
    auto clipped = clipToPages({r}, 5, 7);
    QCOMPARE(clipped.size(), std::size_t(1));
    QCOMPARE(clipped[0].first, 105);
    QCOMPARE(clipped[0].last, 107);
    QCOMPARE(clipped[0].firstPage, 5);
    QVERIFY(clipToPages({r}, 21, 30).empty());
    r.pageStride = 2; // each number on two pages: 101 on 1-2, 102 on 3-4
    clipped = clipToPages({r}, 4, 5);
    QCOMPARE(clipped[0].first, 102);
    QCOMPARE(clipped[0].last, 103);
    QCOMPARE(r.pageOf(103), std::optional<qint64>(5));
}

static JournalRun runOf(std::vector<NumberRange> ranges, QString layout = QStringLiteral("Receipts"))
{
    JournalRun r;
    r.started = QDateTime(QDate(2026, 12, 9), QTime(14, 0));
    r.layoutName = std::move(layout);
    r.gridType = QStringLiteral("2 X 2");
    r.printOrder = QStringLiteral("1 - Up to Down");
    r.printer = QStringLiteral("Laser");
    r.pagesRequested = 10;
    r.ranges = std::move(ranges);
    for (int i = 0; i < 54; ++i)
        r.layoutLines << QString::number(i);
    return r;
}

void TestJournal::guardSeesPrintedAndUnfinishedRunsOnly()
{
    QTemporaryDir dir;
    SqlJournal j(dir.filePath(QStringLiteral("journal.sqlite")));
    QString error;
    QVERIFY2(j.open(&error), qPrintable(error));
    const auto printed = j.beginRun(runOf({range(1, 40, 1)}), &error);
    QVERIFY(printed && j.endRun(*printed, JournalRun::Outcome::Printed, 10, QString(), {}, Later, &error));
    const auto failed = j.beginRun(runOf({range(41, 80, 1)}), &error);
    QVERIFY(failed && j.endRun(*failed, JournalRun::Outcome::Failed, 0, QStringLiteral("jam"), {}, Later, &error));
    const auto stopped = j.beginRun(runOf({range(81, 120, 1)}), &error);
    QVERIFY(stopped && j.endRun(*stopped, JournalRun::Outcome::Stopped, 0, QString(), {}, Later, &error));
    JournalRun again = runOf({range(121, 160, 1)});
    again.reprintOf = *printed;
    QVERIFY(j.beginRun(again, &error));
    const auto unfinished = j.beginRun(runOf({range(161, 200, 1)}), &error);
    QVERIFY(unfinished);

    const auto found = j.duplicates({range(30, 200, 1)}, &error);
    QVERIFY2(found, qPrintable(error));
    QCOMPARE(found->size(), std::size_t(2));
    QCOMPARE((*found)[0].runId, *printed);
    QCOMPARE(describe((*found)[0].numbers), QStringLiteral("No:000030 to No:000040"));
    QVERIFY(!(*found)[0].unfinished);
    QCOMPARE((*found)[1].runId, *unfinished);
    QVERIFY((*found)[1].unfinished);
    QCOMPARE(j.duplicates({range(41, 160, 1)}, &error)->size(), std::size_t(0));
    const auto runs = j.runs(QString(), &error);
    QCOMPARE(runs->size(), std::size_t(5));
    QCOMPARE(runs->front().id, *unfinished); // newest first
    QCOMPARE(j.run(*failed, &error)->reason, QStringLiteral("jam"));
    QCOMPARE(j.run(*failed, &error)->layoutLines.size(), 54);
}

void TestJournal::numbersAreFoundOnTheirPageAndPosition()
{
    QTemporaryDir dir;
    SqlJournal j(dir.filePath(QStringLiteral("journal.sqlite")));
    QString error;
    NumberRange second = range(2, 20, 2);
    second.position = 2;
    const auto id = j.beginRun(runOf({range(1, 19, 2), second}), &error);
    QVERIFY2(id, qPrintable(error));
    const auto hits = j.find(QStringLiteral("No:000014"), &error);
    QCOMPARE(hits->size(), std::size_t(1));
    QCOMPARE((*hits)[0].page, 7);
    QCOMPARE((*hits)[0].position, 2);
    QVERIFY(j.find(QStringLiteral("No:14"), &error)->empty()); // another printed text
    QVERIFY(j.find(QStringLiteral("No:000021"), &error)->empty());

    // What an operator reads off a receipt: 14 in whatever text it stood,
    // "(14)" of another run's second position among them.
    NumberRange bracketed = range(10, 30, 1, 2, QStringLiteral("("));
    bracketed.suffix = QStringLiteral(")");
    bracketed.position = 2;
    const auto other = j.beginRun(runOf({range(100, 120, 1), bracketed}, QStringLiteral("Tickets 100%")), &error);
    QVERIFY2(other, qPrintable(error));
    const auto hits14 = j.find(QStringLiteral(" 14 "), &error);
    QVERIFY2(hits14, qPrintable(error));
    QStringList found;
    for (const JournalHit &h : *hits14)
        found << QStringLiteral("%1 run %2 page %3 position %4").arg(h.text).arg(h.runId).arg(h.page).arg(h.position);
    QCOMPARE(found, (QStringList{QStringLiteral("No:000014 run 1 page 7 position 2"),
                                 QStringLiteral("(14) run 2 page 5 position 2")}));
    QCOMPARE(j.find(QStringLiteral("(14)"), &error)->size(), std::size_t(1));

    // The layout filter takes part of a name, in any case; % is a character.
    QCOMPARE(j.runs(QStringLiteral("TICKETS 100%"), &error)->front().id, *other);
    QVERIFY(j.runs(QStringLiteral("s 1%0"), &error)->empty());
}

void TestJournal::damagedFileIsKeptAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    SqlJournal j(path);
    QString error, aside;
    // Never opened over by itself: its runs would stop guarding their numbers.
    QVERIFY(!j.open(&error));
    QVERIFY(j.damaged());
    QVERIFY2(error.contains(QLatin1String("damaged")), qPrintable(error));
    QVERIFY(!j.beginRun(runOf({range(1, 4, 1)}), &error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("journal.sqlite")});
    // Started anew only when asked, the damaged file kept as it was.
    QVERIFY2(j.startNew(&error, &aside), qPrintable(error));
    QVERIFY(!j.damaged());
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray(8192, 'x'));
    QVERIFY(j.beginRun(runOf({range(1, 4, 1)}), &error));
}

void TestJournal::failedWriteLeavesNoRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    QString error;
    {
        SqlJournal j(path);
        QVERIFY(j.beginRun(runOf({range(1, 4, 1)}), &error));
    }
    // A run whose second range cannot be stored (a NULL where none may
    // stand) fails as a whole.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("spoil"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ranges WHEN NEW.position = 2 "
                                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("spoil"));
    SqlJournal j(path);
    NumberRange second = range(10, 20, 1);
    second.position = 2;
    QVERIFY(!j.beginRun(runOf({range(5, 9, 1), second}), &error));
    QVERIFY(error.contains(QLatin1String("disk full")));
    QCOMPARE(j.runs(QString(), &error)->size(), std::size_t(1));
    QVERIFY(j.duplicates({range(5, 9, 1)}, &error)->empty());
}

void TestJournal::killedWriterLeavesNoHalfRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-runs"), path});
    QVERIFY(writer.waitForStarted());
    // Let it write for a while, then kill it where it stands.
    QTest::qWait(1500);
    QVERIFY(writer.state() == QProcess::Running);
    ::kill(pid_t(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM runs")) && q.next());
        QVERIFY2(q.value(0).toInt() > 0, "the writer wrote nothing before it was killed");
        // Every run has all its ranges: none is half written.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM runs u WHERE u.range_count <> "
                                      "(SELECT count(*) FROM ranges g WHERE g.run_id = u.id)"))
                && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    db.close();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void TestJournal::concurrentClaimsOfTheSameNumbersHaveOneWinner()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    const QString go = dir.filePath(QStringLiteral("go"));
    {
        SqlJournal j(path); // made before, so that the claimers only claim
        QString error;
        QVERIFY2(j.open(&error), qPrintable(error));
    }
    // Each claimer opens the journal, waits for the start and claims numbers
    // that overlap every other claimer's (all hold 16 to 21).
    std::vector<std::unique_ptr<QProcess>> claimers;
    for (int i = 0; i < 6; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--claim"), path, go, QString::number(1 + i * 3)});
        QVERIFY(p->waitForStarted());
        claimers.push_back(std::move(p));
    }
    QTest::qWait(300);
    QFile(go).open(QIODevice::WriteOnly);
    int won = 0, refused = 0;
    for (auto &p : claimers) {
        QVERIFY(p->waitForFinished(20000));
        const int rc = p->exitCode();
        QVERIFY2(rc == 0 || rc == 3, p->readAllStandardError().constData());
        (rc == 0 ? won : refused) += 1;
    }
    QCOMPARE(won, 1);
    QCOMPARE(refused, 5);
    SqlJournal j(path);
    QString error;
    QCOMPARE(j.runs(QString(), &error)->size(), std::size_t(1));
}

void TestJournal::unfinishedClaimGuardsUntilClosed()
{
    QTemporaryDir dir;
    SqlJournal j(dir.filePath(QStringLiteral("journal.sqlite")));
    QString error;
    JournalRun crashed = runOf({range(1, 40, 1)});
    crashed.workstation = QStringLiteral("Counter 2");
    const auto a = j.claimRun(crashed, false, &error);
    QVERIFY2(a && a->id != 0, qPrintable(error));

    // The unfinished run keeps its numbers; the refusal says where it runs.
    auto b = j.claimRun(runOf({range(30, 50, 1)}), false, &error);
    QVERIFY(b);
    QCOMPARE(b->id, 0);
    QCOMPARE(b->duplicates.size(), std::size_t(1));
    QVERIFY(b->duplicates[0].unfinished);
    QCOMPARE(b->duplicates[0].workstation, QStringLiteral("Counter 2"));
    QCOMPARE(RunRecorder::describe(b->duplicates[0]),
             QStringLiteral("No:000030 to No:000040 at position 1: run 1 of 09/12/2026 14:00, layout Receipts "
                            "(unfinished, on Counter 2)"));
    QCOMPARE(j.runs(QString(), &error)->size(), std::size_t(1)); // a refused claim records nothing

    // Closed as not printed, its numbers are free.
    QVERIFY2(j.closeClaim(a->id, false, QStringLiteral("closed by hand as not printed"), Later, &error),
             qPrintable(error));
    b = j.claimRun(runOf({range(30, 50, 1)}), false, &error);
    QVERIFY(b && b->id != 0);
    QVERIFY(j.endRun(b->id, JournalRun::Outcome::Printed, 10, QString(), {}, Later, &error));
    QCOMPARE(j.run(a->id, &error)->outcome, JournalRun::Outcome::Stopped);

    // Closed as printed, they stay taken, and count as printed.
    const auto c = j.claimRun(runOf({range(100, 140, 1)}), false, &error);
    QVERIFY(c && c->id != 0);
    QVERIFY(j.closeClaim(c->id, true, QStringLiteral("closed by hand as printed"), Later, &error));
    const auto closed = j.run(c->id, &error);
    QCOMPARE(closed->outcome, JournalRun::Outcome::Printed);
    QCOMPARE(closed->pagesPrinted, closed->pagesRequested);
    QCOMPARE(closed->finished, Later);
    const auto d = j.claimRun(runOf({range(120, 160, 1)}), false, &error);
    QCOMPARE(d->id, 0);
    QVERIFY(!d->duplicates[0].unfinished);

    // Only an unfinished run can be closed; a finished one keeps its end.
    QVERIFY(!j.closeClaim(b->id, false, QString(), Later, &error));
    QVERIFY(error.contains(QLatin1String("not unfinished")));
    QCOMPARE(j.run(b->id, &error)->outcome, JournalRun::Outcome::Printed);
    QVERIFY(!j.closeClaim(99, false, QString(), Later, &error));
    // An end that reaches no run is a failure too, never a silent success.
    QVERIFY(!j.endRun(99, JournalRun::Outcome::Printed, 10, QString(), {}, Later, &error));
    QVERIFY2(error.contains(QLatin1String("no run 99")), qPrintable(error));

    // Allowed duplicates are recorded beside the runs they repeat.
    const auto e = j.claimRun(runOf({range(1, 200, 1)}), true, &error);
    QVERIFY(e && e->id != 0 && e->duplicates.empty());
}

void TestJournal::firstSchemaIsMigrated_data()
{
    QTest::addColumn<QByteArrayList>("sql"); // the old journal, with run 1 and its two ranges
    // As the first program wrote it: ranges kept in the order of their
    // rowid, which is not their positions' order.
    QTest::newRow("schema 1") << QByteArrayList{
        "CREATE TABLE journal_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "INSERT INTO journal_meta VALUES ('schema_version', '1')",
        "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, started TEXT NOT NULL, finished TEXT,"
        " layout TEXT NOT NULL, grid_type TEXT NOT NULL, print_order TEXT NOT NULL, printer TEXT NOT NULL,"
        " pages_requested INTEGER NOT NULL, pages_printed INTEGER NOT NULL, two_pages INTEGER NOT NULL,"
        " outcome TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '', reprint_of INTEGER NOT NULL DEFAULT 0,"
        " reprint_from INTEGER NOT NULL DEFAULT 0, reprint_to INTEGER NOT NULL DEFAULT 0,"
        " workstation TEXT NOT NULL DEFAULT '', layout_lines TEXT NOT NULL, range_count INTEGER NOT NULL)",
        "CREATE TABLE ranges (run_id INTEGER NOT NULL REFERENCES runs(id), position INTEGER NOT NULL,"
        " pattern TEXT NOT NULL, prefix TEXT NOT NULL, suffix TEXT NOT NULL, digits INTEGER NOT NULL,"
        " first INTEGER NOT NULL, last INTEGER NOT NULL, step INTEGER NOT NULL, lo INTEGER NOT NULL,"
        " hi INTEGER NOT NULL, first_page INTEGER NOT NULL, page_stride INTEGER NOT NULL)",
        "CREATE INDEX ranges_by_run ON ranges (run_id)",
        "INSERT INTO runs VALUES (1, '2025-03-01T09:00:00.000Z', '2025-03-01T09:05:00.000Z', 'Old', '2 X 2',"
        " '1 - Up to Down', 'Laser', 5, 5, 0, 'printed', '', 0, 0, 0, 'Till', '[]', 2)",
        "INSERT INTO ranges VALUES (1, 2, 'No:{6}', 'No:', '', 6, 2, 10, 2, 2, 10, 1, 1)",
        "INSERT INTO ranges VALUES (1, 1, 'No:{6}', 'No:', '', 6, 1, 9, 2, 1, 9, 1, 1)"};
    // Codes and calibrations, but no print jobs.
    QTest::newRow("schema 4") << QByteArrayList{
        "CREATE TABLE journal_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "INSERT INTO journal_meta VALUES ('schema_version', '4')",
        "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, started TEXT NOT NULL, finished TEXT,"
        " layout TEXT NOT NULL, grid_type TEXT NOT NULL, print_order TEXT NOT NULL, printer TEXT NOT NULL,"
        " pages_requested BIGINT NOT NULL, pages_printed BIGINT NOT NULL, two_pages INTEGER NOT NULL,"
        " outcome TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '', reprint_of BIGINT NOT NULL DEFAULT 0,"
        " reprint_from BIGINT NOT NULL DEFAULT 0, reprint_to BIGINT NOT NULL DEFAULT 0,"
        " workstation TEXT NOT NULL DEFAULT '', layout_lines TEXT NOT NULL, range_count INTEGER NOT NULL,"
        " check_note TEXT NOT NULL DEFAULT '', calibration TEXT NOT NULL DEFAULT '', code TEXT NOT NULL DEFAULT '')",
        "CREATE TABLE ranges (run_id BIGINT NOT NULL REFERENCES runs(id), seq INTEGER NOT NULL DEFAULT 0,"
        " position INTEGER NOT NULL, pattern TEXT NOT NULL, prefix TEXT NOT NULL, suffix TEXT NOT NULL,"
        " digits INTEGER NOT NULL, first BIGINT NOT NULL, last BIGINT NOT NULL, step BIGINT NOT NULL,"
        " lo BIGINT NOT NULL, hi BIGINT NOT NULL, first_page BIGINT NOT NULL, page_stride BIGINT NOT NULL)",
        "CREATE INDEX ranges_by_number ON ranges (pattern, hi, lo)",
        "CREATE INDEX ranges_by_run ON ranges (run_id, seq)",
        "INSERT INTO runs VALUES (1, '2025-03-01T09:00:00.000Z', '2025-03-01T09:05:00.000Z', 'Old', '2 X 2',"
        " '1 - Up to Down', 'Laser', 5, 5, 0, 'printed', '', 0, 0, 0, 'Till', '[]', 2, '', '', '')",
        "INSERT INTO ranges VALUES (1, 1, 2, 'No:{6}', 'No:', '', 6, 2, 10, 2, 2, 10, 1, 1)",
        "INSERT INTO ranges VALUES (1, 2, 1, 'No:{6}', 'No:', '', 6, 1, 9, 2, 1, 9, 1, 1)"};
}

void TestJournal::firstSchemaIsMigrated()
{
    QFETCH(QByteArrayList, sql);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QByteArray &statement : sql)
            QVERIFY2(q.exec(QString::fromLatin1(statement)), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
    SqlJournal j(path);
    QString error;
    QVERIFY2(j.open(&error), qPrintable(error));
    const auto old = j.run(1, &error);
    QVERIFY2(old, qPrintable(error));
    QCOMPARE(old->ranges.size(), std::size_t(2));
    QCOMPARE(old->ranges[0].position, 2); // the order they were written in
    QCOMPARE(old->workstation, QStringLiteral("Till"));
    QVERIFY(old->checkNote.isEmpty());
    QVERIFY(!old->calibration); // journaled before calibrations were recorded
    // The old run still guards its numbers, and new runs go on from it.
    const auto refused = j.claimRun(runOf({range(5, 5, 0)}), false, &error);
    QVERIFY2(refused, qPrintable(error));
    QCOMPARE(refused->duplicates.size(), std::size_t(1));
    JournalRun checked = runOf({range(11, 20, 1)});
    checked.checkNote = QStringLiteral("printed without a claim");
    checked.calibration = PrinterCalibration{3, -2, 1005, 1000, true};
    checked.code = QStringLiteral("type=qr;encode=number;place=right;gap=2;height=10;module=0.5");
    QVERIFY(old->code.isEmpty()); // the old schema printed no codes
    const auto next = j.claimRun(checked, false, &error);
    QVERIFY2(next && next->id == 2, qPrintable(error));
    QCOMPARE(j.run(2, &error)->checkNote, QStringLiteral("printed without a claim"));
    QCOMPARE(j.run(2, &error)->calibration, checked.calibration);
    QCOMPARE(j.run(2, &error)->code, checked.code); // a reprint prints the same code
    // The print system's jobs come with the run's end, in the parts' order.
    QVERIFY(j.run(1, &error)->jobs.empty());
    const std::vector<JournalJob> jobs{{1, 17, 1, 500}, {2, 18, 501, 730}};
    QVERIFY2(j.endRun(2, JournalRun::Outcome::Printed, 730, QString(), jobs, Later, &error), qPrintable(error));
    for (const JournalRun &r : {*j.run(2, &error), j.runs(QString(), &error)->front()}) {
        QCOMPARE(r.jobs.size(), jobs.size());
        for (std::size_t k = 0; k < jobs.size(); ++k)
            QVERIFY(r.jobs[k].part == jobs[k].part && r.jobs[k].jobId == jobs[k].jobId
                    && r.jobs[k].firstPage == jobs[k].firstPage && r.jobs[k].lastPage == jobs[k].lastPage);
    }
    QCOMPARE(old->restOf, qint64(0));
    JournalRun rest = runOf({range(21, 30, 1)});
    rest.restOf = 2;
    rest.restFrom = 4;
    QVERIFY2(j.beginRun(rest, &error) == 3, qPrintable(error));
    QCOMPARE(j.run(3, &error)->restFrom, qint64(4));
    QCOMPARE(j.familyOf(3, &error)->front().id, qint64(2)); // run 3 and the run it is the rest of
    // A journal made new has the same tables as one brought up to date.
    SqlJournal made(dir.filePath(QStringLiteral("new.sqlite")));
    QVERIFY2(made.open(&error), qPrintable(error));
    for (const QString &file : {path, dir.filePath(QStringLiteral("new.sqlite"))}) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT value FROM journal_meta WHERE key = 'schema_version'")) && q.next());
        QCOMPARE(q.value(0).toInt(), SqlJournal::SchemaVersion);
        QVERIFY2(q.exec(QStringLiteral("SELECT rest_of, rest_from FROM runs"))
                     && q.exec(QStringLiteral("INSERT INTO run_jobs VALUES (1, 1, 7, 1, 500)"))
                     && q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'run_jobs_by_run'"))
                     && q.next(),
                 qPrintable(file + q.lastError().text()));
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("after"));
    }
}

void TestJournal::journalUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("location"); // not understood: the URL as the reason names it
    QTest::addColumn<QString>("server");   // empty: not understood
    QTest::newRow("shared, all parts") << QStringLiteral("postgresql://clerk:s%40cret@db.shop:5433/receipts")
                                       << QStringLiteral("postgresql://clerk:***@db.shop:5433/receipts")
                                       << QStringLiteral("db.shop:5433");
    QTest::newRow("shared, default port")
        << QStringLiteral("postgres://clerk@10.0.0.5/receipts")
        << QStringLiteral("postgresql://clerk@10.0.0.5:5432/receipts") << QStringLiteral("10.0.0.5:5432");
    QTest::newRow("a file") << QStringLiteral("sqlite:/srv/numora/journal.sqlite")
                            << QStringLiteral("/srv/numora/journal.sqlite") << QString();
    QTest::newRow("no user") << QStringLiteral("postgresql://db.shop/receipts")
                             << QStringLiteral("postgresql://db.shop/receipts") << QString();
    QTest::newRow("no database") << QStringLiteral("postgresql://clerk@db.shop/")
                                 << QStringLiteral("postgresql://clerk@db.shop/") << QString();
    QTest::newRow("other database kind") << QStringLiteral("mysql://clerk@db.shop/receipts")
                                         << QStringLiteral("mysql://clerk@db.shop/receipts") << QString();
    QTest::newRow("no file") << QStringLiteral("sqlite:") << QStringLiteral("sqlite:") << QString();
    // A URL that cannot be parsed still keeps its password.
    QTest::newRow("bad port, password") << QStringLiteral("postgresql://clerk:s3cret@db.shop:54x/receipts")
                                        << QStringLiteral("postgresql://clerk:***@db.shop:54x/receipts") << QString();
    QTest::newRow("password with @ and /") << QStringLiteral("postgresql://clerk:s3c@r/et@db shop/receipts")
                                           << QStringLiteral("postgresql://clerk:***@db shop/receipts") << QString();
    QTest::newRow("password parameter")
        << QStringLiteral("postgresql://clerk@db.shop:54x/receipts?sslmode=require&password=s3cret")
        << QStringLiteral("postgresql://clerk@db.shop:54x/receipts?sslmode=require&password=***") << QString();
    // A comma is a password's character like any other.
    QTest::newRow("comma in the password")
        << QStringLiteral("postgresql://clerk:s3,cret@db.shop/receipts")
        << QStringLiteral("postgresql://clerk:***@db.shop:5432/receipts") << QStringLiteral("db.shop:5432");
    QTest::newRow("not understood, with a password") << QStringLiteral("postgresql://clerk:s3,cret@db.shop/")
                                                     << QStringLiteral("postgresql://clerk:***@db.shop/") << QString();
}

void TestJournal::journalUrls()
{
    QFETCH(QString, url);
    QFETCH(QString, location);
    QFETCH(QString, server);
    const auto j = SqlJournal::fromUrl(url);
    QCOMPARE(j->server(), server);
    if (!server.isEmpty() || url.startsWith(QLatin1String("sqlite:/"))) {
        QCOMPARE(j->location(), location);
        return;
    }
    // Reported where any journal failure is, with the URL named, never its
    // password.
    QString error;
    QVERIFY(!j->open(&error));
    QVERIFY2(error.contains(QLatin1Char('"') + location + QLatin1Char('"')), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1String("s3c")), qPrintable(error));
}

void TestJournal::unreachableSharedJournalOffersPrintingWithoutClaim()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        QSKIP("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)");
    QTemporaryDir dir;
    // Port 1 of this machine: nothing listens there.
    const auto shared = SqlJournal::fromUrl(QStringLiteral("postgresql://clerk@127.0.0.1:1/receipts"));
    SqlJournal local(dir.filePath(QStringLiteral("journal.sqlite")));
    ScriptedDialogs dialogs;
    FixedClock clock;
    SequenceList sequence(QStringLiteral("Lise1"));
    for (int n = 1; n <= 8; ++n)
        sequence.append(QString(), QStringLiteral("No:%1").arg(n, 6, 10, QLatin1Char('0')), WrittenNumber{3, 6, n});
    RunRecorder recorder(dialogs, clock, shared.get(), sequence);
    recorder.local = &local;
    recorder.workstation = QStringLiteral("Counter 3");
    RunRecorder::Run run;
    run.title = QStringLiteral("Numora");
    run.layoutName = QStringLiteral("Receipts");
    run.gridType = QStringLiteral("2 X 2");
    run.pagesRequested = 2;
    run.perPage = 4;

    // Not printing is the cautious answer: nothing is recorded anywhere.
    QElapsedTimer clockOnWall;
    clockOnWall.start();
    dialogs.queue(QStringLiteral("No"));
    QVERIFY(!recorder.begin(run));
    QVERIFY(clockOnWall.elapsed() < 10000);
    QCOMPARE(dialogs.asked(), 1); // said once
    QVERIFY2(dialogs.lines().last().contains(QLatin1String("shared journal on server 127.0.0.1:1 cannot be reached")),
             qPrintable(dialogs.lines().last()));
    QVERIFY(!recorder.unreachable().isEmpty());
    QVERIFY(!QFileInfo::exists(local.location()));

    // Printing without a claim records the run here, marked for checking.
    dialogs.queue(QStringLiteral("Yes"));
    QVERIFY(recorder.begin(run));
    QCOMPARE(dialogs.asked(), 2);
    QVERIFY(recorder.unclaimedRun() && *recorder.unclaimedRun() != 0);
    recorder.end(JournalRun::Outcome::Printed, 2, QString());
    QString error;
    const auto recorded = local.run(*recorder.unclaimedRun(), &error);
    QVERIFY2(recorded, qPrintable(error));
    QCOMPARE(recorded->outcome, JournalRun::Outcome::Printed);
    QCOMPARE(recorded->workstation, QStringLiteral("Counter 3"));
    QVERIFY(recorded->checkNote.contains(QLatin1String("127.0.0.1:1")));
    QCOMPARE(describe(recorded->ranges.front()), QStringLiteral("No:000001 to No:000005"));
    QVERIFY(!dialogs.hasFailure());
}

// The writer the kill test runs: runs of 500 ranges each, until killed.
static int writeRunsUntilKilled(const QString &path)
{
    SqlJournal j(path);
    QString error;
    std::vector<NumberRange> ranges;
    for (int i = 0; i < 500; ++i)
        ranges.push_back(range(i * 10, i * 10 + 9, 1));
    for (;;)
        if (!j.beginRun(runOf(ranges), &error))
            return 1;
}

void TestJournal::journalWindowClosesAnUnfinishedRun()
{
    QTemporaryDir dir;
    SqlJournal j(dir.filePath(QStringLiteral("journal.sqlite")));
    QString error;
    JournalRun crashed = runOf({range(1, 40, 1)});
    crashed.workstation = QStringLiteral("Counter 2");
    const auto a = j.beginRun(crashed, &error);
    JournalRun done = runOf({range(41, 80, 1)});
    done.workstation = QStringLiteral("Counter 1");
    const auto b = j.beginRun(done, &error);
    QVERIFY(a && b && j.endRun(*b, JournalRun::Outcome::Printed, 10, QString(), {}, Later, &error));
    ScriptedDialogs dialogs;
    RecordingPrinter printer;
    FixedClock clock;
    JournalForm form({dialogs, &j, printer, clock, {}});
    form.open();
    QCOMPARE(form.runList.item(0),
             QStringLiteral("2  09/12/2026 14:00  Receipts  2 X 2  10 pages  No:000041 to No:000080  "
                            "printed, on Counter 1"));
    QCOMPARE(form.runList.item(1),
             QStringLiteral("1  09/12/2026 14:00  Receipts  2 X 2  10 pages  No:000001 to No:000040  "
                            "unfinished, on Counter 2 since 09/12/2026 14:00"));
    // A finished run is not closed again; Cancel leaves the unfinished one.
    dialogs.queue(QStringLiteral("OK"));
    form.closeRunButton.click();
    QCOMPARE(dialogs.asked(), 1);
    QCOMPARE(j.run(*b, &error)->outcome, JournalRun::Outcome::Printed);
    QVERIFY(form.runList.choose(1));
    dialogs.queue(QStringLiteral("Cancel"));
    form.closeRunButton.click();
    QCOMPARE(j.run(*a, &error)->outcome, JournalRun::Outcome::Printing);
    // Not printed: its numbers are free, and the list says so.
    QVERIFY(form.runList.choose(1));
    dialogs.queue(QStringLiteral("No"));
    form.closeRunButton.click();
    QCOMPARE(j.run(*a, &error)->outcome, JournalRun::Outcome::Stopped);
    QVERIFY(form.runList.item(1).endsWith(QLatin1String("stopped: closed by hand as not printed, on Counter 2")));
    QVERIFY(j.duplicates({range(1, 40, 1)}, &error)->empty());
    QVERIFY(!dialogs.hasFailure());
}

void TestJournal::unrecordedEndIsReportedAndKeptToCheck()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    SqlJournal j(path), local(dir.filePath(QStringLiteral("local.sqlite")));
    ScriptedDialogs dialogs;
    // Begun at the last moment of a year: its date and time are one reading.
    FixedClock clock;
    clock.y = 2026;
    clock.m = 12;
    clock.d = 31;
    clock.seconds = 24 * 3600 - 0.001;
    SequenceList sequence(QStringLiteral("Lise1"));
    for (int n = 1; n <= 8; ++n)
        sequence.append(QString(), QStringLiteral("No:%1").arg(n, 6, 10, QLatin1Char('0')), WrittenNumber{3, 6, n});
    RunRecorder recorder(dialogs, clock, &j, sequence);
    recorder.local = &local;
    recorder.endRetryPauseMs = 0;
    RunRecorder::Run run;
    run.layoutName = QStringLiteral("Receipts");
    run.pagesRequested = 2;
    run.perPage = 4;
    QVERIFY(recorder.begin(run));
    QString error;
    const JournalRun begun = j.runs(QString(), &error)->front();
    QCOMPARE(begun.started, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));

    // The run is gone from the journal when its end comes (the file was put
    // back from a copy): the end is reported, never taken as recorded.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("restorer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM ranges")) && q.exec(QStringLiteral("DELETE FROM runs")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("restorer"));
    clock.y = 2027;
    clock.m = 1;
    clock.d = 1;
    clock.seconds = 5;
    dialogs.queue(QStringLiteral("OK"));
    recorder.end(JournalRun::Outcome::Printed, 2, QString());
    QCOMPARE(recorder.unrecordedEnd(), std::optional<qint64>(begun.id));
    QVERIFY2(dialogs.lines().last().contains(QLatin1String("close it as printed")), qPrintable(dialogs.lines().last()));
    // This machine's own journal keeps the run, marked for the shop.
    const auto kept = local.runs(QString(), &error);
    QVERIFY2(kept && kept->size() == 1, qPrintable(error));
    QCOMPARE(kept->front().outcome, JournalRun::Outcome::Printed);
    QCOMPARE(kept->front().finished, QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5)));
    QCOMPARE(describe(kept->front().ranges.front()), QStringLiteral("No:000001 to No:000005"));
    QVERIFY2(JournalForm::listLine(kept->front()).contains(QStringLiteral("TO CHECK: the end of run %1").arg(begun.id)),
             qPrintable(JournalForm::listLine(kept->front())));
    QVERIFY(!dialogs.hasFailure());
}

// A claimer of the concurrency test: numbers FIRST to FIRST+20 once GO
// exists; status 0 claimed, 3 refused, 1 failed.
static int claimWhenTold(const QString &path, const QString &go, qint64 first)
{
    SqlJournal j(path);
    QString error;
    if (!j.open(&error))
        return 1;
    while (!QFileInfo::exists(go))
        QThread::msleep(5);
    const auto claim = j.claimRun(runOf({range(first, first + 20, 1)}), false, &error);
    if (!claim) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return claim->id != 0 ? 0 : 3;
}

namespace {
// The run of the silent-server and late-claim tests: eight numbers on two pages.
struct SmallRun
{
    ScriptedDialogs dialogs;
    FixedClock clock;
    SequenceList sequence{QStringLiteral("Lise1")};
    RunRecorder::Run run;
    SmallRun()
    {
        for (int n = 1; n <= 8; ++n)
            sequence.append(QString(), QStringLiteral("No:%1").arg(n, 6, 10, QLatin1Char('0')), WrittenNumber{3, 6, n});
        run.title = QStringLiteral("Numora");
        run.layoutName = QStringLiteral("Receipts");
        run.gridType = QStringLiteral("2 X 2");
        run.pagesRequested = 2;
        run.perPage = 4;
    }
};
} // namespace

void TestJournal::claimOnSilentServerLetsEventsRunAndStops()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        QSKIP("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)");
    // A server whose port takes the connection (the system accepts it into
    // the queue) and never says a word.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(silent >= 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    QVERIFY(::bind(silent, reinterpret_cast<sockaddr *>(&at), size) == 0 && ::listen(silent, 4) == 0
            && ::getsockname(silent, reinterpret_cast<sockaddr *>(&at), &size) == 0);
    const auto closeSilent = qScopeGuard([silent] { ::close(silent); });
    JournalWorker journal(
        SqlJournal::fromUrl(QStringLiteral("postgresql://clerk@127.0.0.1:%1/receipts").arg(ntohs(at.sin_port))));
    SmallRun r;
    RunRecorder recorder(r.dialogs, r.clock, &journal, r.sequence);
    int ticks = 0;
    QTimer window;
    connect(&window, &QTimer::timeout, [&ticks] { ++ticks; });
    window.start(10);
    QElapsedTimer wall;
    wall.start();
    // Stop is pressed a second into the claim, well before the connection
    // attempt gives up.
    recorder.waiting = [&wall] {
        QCoreApplication::processEvents();
        return wall.elapsed() < 1000;
    };
    QVERIFY(!recorder.begin(r.run));
    QVERIFY(wall.elapsed() < SqlJournal::ConnectTimeoutSeconds * 1000);
    QVERIFY(recorder.stoppedWhileClaiming());
    QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks))); // the window's events ran throughout
    QCOMPARE(r.dialogs.asked(), 0);                            // Stop asks nothing
}

void TestJournal::claimDoneAfterStopGuardsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    auto worked = std::make_unique<SqlJournal>(path);
    QVERIFY(worked->open(nullptr));
    worked.reset();
    // Another program holds the journal's write lock, so the claim waits.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    other.setDatabaseName(path);
    QVERIFY(other.open());
    QSqlQuery hold(other);
    QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
    {
        JournalWorker journal(std::make_unique<SqlJournal>(path));
        QVERIFY(journal.open(nullptr));
        SmallRun r;
        RunRecorder recorder(r.dialogs, r.clock, &journal, r.sequence);
        // Stop, a moment into the claim's wait for the lock.
        int waits = 0;
        recorder.waiting = [&waits] { return ++waits < 5; };
        QVERIFY(!recorder.begin(r.run));
        QVERIFY(recorder.stoppedWhileClaiming());
        QVERIFY(hold.exec(QStringLiteral("COMMIT")));
        // The claim goes through now, and is ended at once: a later run of
        // the same numbers finds nothing in its way.
        recorder.waiting = nullptr;
        const auto runs = journal.runs(QString(), nullptr);
        QVERIFY(runs && runs->size() == 1);
        QCOMPARE(runs->front().outcome, JournalRun::Outcome::Stopped);
        QVERIFY(recorder.begin(r.run));
        QCOMPARE(r.dialogs.asked(), 0);
    }
    hold = QSqlQuery();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--claim") == 0)
        return claimWhenTold(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoll(argv[4]));
    if (argc == 3 && qstrcmp(argv[1], "--write-runs") == 0)
        return writeRunsUntilKilled(QString::fromLocal8Bit(argv[2]));
    TestJournal t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_journal.moc"
