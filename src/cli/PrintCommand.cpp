#include "PrintCommand.h"
#include "app/MainForm.h"
#include "program/SystemClock.h"
#include "app/Reprinter.h"
#include "journal/JournalForm.h"
#include "journal/JournalSetup.h"
#include "layoutfiles/LayoutFile.h"
#include "platform/Dialogs.h"
#include "platform/LayoutFolder.h"
#include "platform/ManualScheduler.h"
#include "platform/Numeric.h"
#include "platform/MemorySettingsStore.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtTextMeasure.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <cstdio>
#include <vector>

namespace numora::cli {

namespace {

void say(FILE *to, const QString &line)
{
    // Layout texts and other workstations' journal rows reach the terminal
    // here: a control character in them could move the cursor, retitle the
    // window or hide a line, so each shows as a '?'.
    QString shown = line;
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    std::fputs(shown.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

// The forms' questions on a terminal: messages go to standard error, and
// every question gets its most cautious answer.
class ConsoleDialogs : public Dialogs
{
public:
    QStringList messages;

    QString input(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<qint32> chooseColour(qint32) override { return std::nullopt; }
    bool printerSetup(Printer &) override { return false; }
    // No command prints a preview; there would be nothing to show it on.
    void printPreview(const QString &, const QStringList &, Printer &, const std::function<void(Printer &)> &) override
    {}

protected:
    Answer ask(const QString &text, const QString &, Buttons buttons, Answer) override
    {
        QString oneLine = text;
        oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
        messages.append(oneLine.simplified());
        return cautiousAnswer(buttons);
    }
};

struct Options
{
    QString layout;
    QString pages;
    bool twoPages = false;
    QString printer;
    QString pdf;
    bool dryRun = false;
    bool allowDuplicates = false;
    QString journal;
    bool withoutClaim = false;
};

// Parses the arguments after "print"; an error text when they are not right.
QString parse(const QStringList &args, Options &o)
{
    bool pagesSeen = false;
    QStringList given;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // A second value would silently win over the first.
        if (a.startsWith(QLatin1String("--")) && given.contains(a))
            return a + QStringLiteral(" is given twice");
        given.append(a);
        const auto value = [&](QString &into) -> QString {
            if (i + 1 >= args.size())
                return a + QStringLiteral(" needs a value");
            into = args.at(++i);
            return {};
        };
        QString problem;
        if (a == QLatin1String("--pages")) {
            problem = value(o.pages);
            pagesSeen = true;
        } else if (a == QLatin1String("--two-page")) {
            o.twoPages = true;
        } else if (a == QLatin1String("--printer")) {
            problem = value(o.printer);
        } else if (a == QLatin1String("--pdf")) {
            problem = value(o.pdf);
        } else if (a == QLatin1String("--dry-run")) {
            o.dryRun = true;
        } else if (a == QLatin1String("--allow-duplicates")) {
            o.allowDuplicates = true;
        } else if (a == QLatin1String("--journal")) {
            problem = value(o.journal);
        } else if (a == QLatin1String("--without-claim")) {
            o.withoutClaim = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            problem = QStringLiteral("unknown option ") + a;
        } else if (o.layout.isEmpty()) {
            o.layout = a;
        } else {
            problem = QStringLiteral("only one layout can be printed at a time (") + a + QLatin1Char(')');
        }
        if (!problem.isEmpty())
            return problem;
    }
    if (o.layout.isEmpty())
        return QStringLiteral("no layout file given");
    if (!pagesSeen)
        return QStringLiteral("--pages N is required");
    // The print dialog's page field takes at most five digits.
    bool ok = false;
    const int n = o.pages.toInt(&ok);
    if (!ok || n < 1 || n > 99999)
        return QStringLiteral("the page count must be a whole number from 1 to 99999, not \"%1\"").arg(o.pages);
    if (!o.printer.isEmpty() && !o.pdf.isEmpty())
        return QStringLiteral("--printer and --pdf cannot be given together");
    return {};
}

// A path, or a layout's file name in the Data folder; with no extension
// given, the one file of that name whatever its grid type.
QString findLayout(const QString &given, const LayoutFolder &folder, QString &problem)
{
    if (QFileInfo(given).isFile())
        return QFileInfo(given).absoluteFilePath();
    if (!given.contains(QLatin1Char('/'))) {
        const QString inData = folder.filePath(given);
        if (QFileInfo(inData).isFile())
            return inData;
        // Only names that end in a grid type: a temporary file left beside
        // a layout by a crash is not another layout of that name.
        QStringList matches;
        for (const GridTypeInfo &g : gridTypes())
            matches += folder.list({given + QLatin1Char('.') + QLatin1String(g.tag)});
        if (matches.size() == 1)
            return folder.filePath(matches.first());
        if (matches.size() > 1) {
            problem = QStringLiteral("\"%1\" names several layouts (%2); give the whole file name")
                          .arg(given, matches.join(QStringLiteral(", ")));
            return {};
        }
    }
    problem = QStringLiteral("no layout file \"%1\" (neither a file nor a layout in %2)").arg(given, folder.path());
    return {};
}

// First and last number text of every position, in the order the pages go
// out.
QStringList positionLines(const SequenceList &sequence, int perPage, bool reverse, LayoutDocument &doc)
{
    QStringList lines;
    const qsizetype count = sequence.count();
    if (perPage <= 0 || count == 0)
        return lines;
    const auto positions = static_cast<std::size_t>(perPage);
    std::vector<QString> first(positions), last(positions);
    std::vector<bool> seen(positions, false);
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype i = reverse ? count - 1 - k : k;
        const std::size_t slot = std::size_t(i % perPage);
        const QString text = sequence.body(i).toString();
        if (!seen[slot]) {
            first[slot] = text;
            seen[slot] = true;
        }
        last[slot] = text;
    }
    for (int n = 1; n <= perPage; ++n) {
        const SignSlot &slot = doc.slot(n);
        lines.append(
            QStringLiteral("position %1 (%2 cm, %3 cm): %4 to %5")
                .arg(n)
                .arg(slot.topCm.text(), slot.leftCm.text(), first[std::size_t(n - 1)], last[std::size_t(n - 1)]));
    }
    return lines;
}

QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

// The journal the window keeps, beside the Data folder.
QString journalPath() { return dataFolder() + QStringLiteral("/journal.sqlite"); }

// The journal --journal names, else the program's settings, else the file
// beside the Data folder.
JournalSetup chooseJournal(const QString &url)
{
    QtSettingsStore config; // read only: the command writes no setting
    JournalSetup setup = setUpJournal(config, url, journalPath());
    if (!setup.warning.isEmpty())
        say(stderr, QStringLiteral("numora: warning: ") + setup.warning);
    return setup;
}

// A journal that is a file on this machine and not there yet has no runs.
bool noJournalYet(const JournalSetup &s)
{
    return s.journal->urlProblem().isEmpty() && s.journal->server().isEmpty()
           && !QFileInfo::exists(s.journal->location());
}

// Chooses the printer or PDF file the options name; an error text when it
// cannot (usage errors, exit status 2).
QString choosePrinter(QtPrinter &printer, const QString &name, const QString &pdf)
{
    if (!pdf.isEmpty()) {
        const QString path = QFileInfo(pdf).absoluteFilePath();
        if (!printer.choosePdf(path))
            return QStringLiteral("the PDF file %1 cannot be chosen").arg(pdf);
        // Refused before the run rather than failing it; a missing folder
        // fails the run as any other write would.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            if (const QString refused = printer.pdfDestinationProblem(path); !refused.isEmpty())
                return refused;
    } else if (!name.isEmpty()) {
        if (name == QtPrinter::pdfEntryName() || !printer.selectPrinterByName(name)) {
            QStringList installed = printer.printerNames();
            installed.removeAll(QtPrinter::pdfEntryName());
            return QStringLiteral("no printer named \"%1\" (installed: %2)")
                .arg(name, installed.isEmpty() ? QStringLiteral("none") : installed.join(QStringLiteral(", ")));
        }
    } else if (printer.pdfChosen()) {
        return QStringLiteral("no printer is installed; use --pdf FILE to write a PDF file");
    }
    return {};
}

} // namespace

void keepOutputOwn()
{
    // The command's own lines are its whole output: the toolkit's notes
    // (a missing runtime folder and the like) would read as errors.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            say(stderr, message);
    });
}

QString usage()
{
    return QStringLiteral(
               "usage: numora                 start the program\n"
               "       numora print LAYOUT --pages N [--two-page] [--printer NAME | --pdf FILE] [--dry-run]\n"
               "                    [--allow-duplicates] [--journal URL] [--without-claim]\n"
               "       numora journal [--layout NAME] [--number TEXT] [--journal URL]\n"
               "       numora journal --close RUN --printed|--not-printed [--journal URL]\n"
               "       numora journal --start-new [--journal URL]\n"
               "       numora reprint RUN [--pages A-B] [--printer NAME | --pdf FILE] [--journal URL]\n"
               "\n"
               "print prints a run of a layout without the window and moves its numbering on:\n"
               "  LAYOUT          a layout file: a path, or a name in the Data folder\n"
               "                  (")
           + QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral(
               "/Data)\n"
               "  --pages N       the number of pages, 1 to 99999\n"
               "  --two-page      every page is printed twice (N pages in all, at least 2)\n"
               "  --printer NAME  the printer to use (default: the system's default printer)\n"
               "  --pdf FILE      write a PDF file instead\n"
               "  --dry-run       show the numbers the run would print; print and write nothing\n"
               "  --allow-duplicates  print numbers the journal says were printed before\n"
               "  --journal URL   the journal to claim the run in: postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE\n"
               "                  (shared by workstations) or sqlite:PATH; default: the setting url in section\n"
               "                  [Journal] of ~/.config/Numora/Numora.ini, else the file below\n"
               "  --without-claim when the shared journal cannot be reached, print anyway: the run is\n"
               "                  recorded in this machine's own journal, marked for the shop to check\n"
               "After a run that printed, the layout file is written back with its start number\n"
               "and counters moved on, so the next run continues the numbering. Every run is\n"
               "recorded in the journal (")
           + journalPath()
           + QStringLiteral(
               ").\n"
               "Exit status: 0 printed, 1 printing failed (nothing printed, nothing written; also a journal\n"
               "that is damaged or cannot be used), 2 usage or layout error (a file that is not a layout is\n"
               "refused), or a run refused before it starts (numbers past 999,999,999,999,999; --two-page\n"
               "with one page), 3 refused: numbers of the run were printed before, or are claimed by a run\n"
               "still printing (or left unfinished) on any workstation, 4 printed, but its numbering or its\n"
               "record could not be written: the message says what to do (the file and the number to\n"
               "continue from, or the line that closes the run as printed).\n"
               "\n"
               "journal lists the runs, newest first (numbered 1, 2, 3, ... as journaled), each with the\n"
               "printer or PDF file it went to:\n"
               "  --layout TEXT   only the runs of the layouts whose name holds TEXT\n"
               "  --number TEXT   the runs, pages and positions that printed TEXT (\"No:000005\"), or a\n"
               "                  number in every text it was printed as (\"5\")\n"
               "  --close RUN --printed | --not-printed\n"
               "                  ends a run left unfinished (its workstation stopped mid-run): its\n"
               "                  numbers stay taken (--printed) or become free (--not-printed)\n"
               "  --start-new     starts a new, empty journal over a damaged one; the damaged file\n"
               "                  is kept beside it under a new name\n"
               "\n"
               "reprint prints pages of run RUN again, exactly as they were printed; no\n"
               "numbering moves. --pages A-B (default: all it printed), the printer as for print.\n"
               "Only pages a run printed can be printed again: any other run or page gives\n"
               "status 2, naming how the run ended.");
}

int runPrintCommand(const QStringList &args)
{
    Options o;
    const QString problem = parse(args, o);
    if (!problem.isEmpty()) {
        say(stderr, QStringLiteral("numora print: ") + problem + QStringLiteral(" (numora --help shows the usage)"));
        return 2;
    }

    ManualScheduler scheduler;
    QtTextMeasure measure;
    ConsoleDialogs dialogs;
    // The command leaves the window's last session alone.
    MemorySettingsStore settings;
    SystemClock clock;
    DiskLayoutFolder layouts(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             + QStringLiteral("/Data"));
    QtPrinter printer;

    QString notFound;
    const QString path = findLayout(o.layout, layouts, notFound);
    if (path.isEmpty()) {
        say(stderr, QStringLiteral("numora print: ") + notFound);
        return 2;
    }

    const JournalSetup journal = chooseJournal(o.journal);
    printer.protectedFiles = journal.localFiles();
    if (const QString problem = choosePrinter(printer, o.printer, o.pdf);
        !problem.isEmpty() && !(o.dryRun && o.printer.isEmpty() && o.pdf.isEmpty())) {
        say(stderr, QStringLiteral("numora print: ") + problem);
        return 2;
    }

    Services services{scheduler,
                      measure,
                      dialogs,
                      settings,
                      clock,
                      [] { return QFontDatabase::families(); },
                      layouts,
                      printer,
                      nullptr,
                      journal.journal.get(),
                      journal.local.get(),
                      journal.workstation};
    MainForm form(services);
    form.recorder.allowDuplicates = o.allowDuplicates;
    form.recorder.printWithoutClaim = o.withoutClaim;
    form.startUp();
    scheduler.settle();

    const QString fileName = QFileInfo(path).fileName();
    // Only a layout is printed and written back: anything else would be
    // overwritten with one.
    QString notLayout;
    if (!readLayoutFile(layouts, path, &notLayout) || !form.layoutFiles().loadLayoutFile(path, fileName)) {
        say(stderr, QStringLiteral("numora print: cannot use %1: %2; nothing was printed or written")
                        .arg(path, notLayout.isEmpty() ? QStringLiteral("it cannot be read") : notLayout));
        return 2;
    }
    const bool longType = fileName.endsWith(QLatin1String("10")) || fileName.endsWith(QLatin1String("12"));
    form.doc.documentName.setCaption(fileName.left(std::max<qsizetype>(0, fileName.size() - (longType ? 6 : 4))));
    form.doc.autoPlace.setCaption(QStringLiteral("No"));
    scheduler.settle();

    PrintForm &dialog = form.printForm;
    QString target =
        printer.pdfChosen() ? printer.pdfFile() : QLatin1Char('"') + printer.currentName() + QLatin1Char('"');
    if (target.isEmpty())
        target = QStringLiteral("no printer (none is installed)");
    const int perPage = int(leadingNumber(form.doc.gridType.text()));
    const bool reverse = form.doc.wayPrint.text().startsWith(QLatin1Char('6'));

    if (const QString refused = dialog.runRefusal(o.pages.toDouble(), o.twoPages); !refused.isEmpty()) {
        say(stderr, QStringLiteral("numora print: nothing was printed: ") + refused);
        return 2;
    }

    if (o.dryRun) {
        // The generation alone, on the in-memory layout: nothing is printed
        // and the file stays as it is.
        dialog.Check1.setValue(o.twoPages ? 1 : 0);
        form.No1.setText(o.pages);
        form.printGenerator.Tim2.setInterval(1);
        scheduler.settle();
        for (const QString &line : positionLines(form.printGenerator.Lise1, perPage, reverse, form.doc))
            say(stdout, line);
        say(stdout, QStringLiteral("dry run: %1 pages would go to %2; nothing was printed or written")
                        .arg(perPage > 0 ? form.printGenerator.Lise1.count() / perPage : 0)
                        .arg(target));
        return 0;
    }

    QString failure;
    bool failed = false;
    dialog.onJobFailed.connect([&](const QString &why) {
        failed = true;
        failure = why;
    });
    dialog.open();
    dialog.Check1.setValue(o.twoPages ? 1 : 0);
    dialog.Te1.setText(o.pages);
    dialog.Command1.click();
    if (!scheduler.settle() || dialog.visible()) {
        say(stderr, QStringLiteral("numora print: the run did not come to an end"));
        return 1;
    }
    if (!form.recorder.refusedDuplicates().empty()) {
        // Asking is for the window: here the run is refused and the numbers named.
        say(stderr, QStringLiteral("numora print: nothing was printed: these numbers were printed before "
                                   "(--allow-duplicates prints them again):"));
        for (const JournalDuplicate &d : form.recorder.refusedDuplicates())
            say(stderr, QStringLiteral("  ") + RunRecorder::describe(d));
        return 3;
    }
    if (!form.recorder.journalProblem().isEmpty()) {
        say(stderr, QStringLiteral("numora print: nothing was printed: %1%2")
                        .arg(form.recorder.journalProblem(),
                             journal.journal->damaged()
                                 ? QStringLiteral("; numora journal --start-new starts a new one and keeps it")
                                 : QString()));
        return 1;
    }
    const QString unreachable = QStringLiteral("the shared journal on server %1 cannot be reached (%2)")
                                    .arg(journal.journal->server(), form.recorder.unreachable());
    if (failed && !form.recorder.unreachable().isEmpty() && !form.recorder.unclaimedRun()) {
        say(stderr, QStringLiteral("numora print: nothing was printed: %1; --without-claim prints without a claim")
                        .arg(unreachable));
        return 1;
    }
    if (const auto unclaimed = form.recorder.unclaimedRun()) {
        say(stderr, QStringLiteral("numora print: %1: the run goes out without a claim; %2")
                        .arg(unreachable, *unclaimed != 0
                                              ? QStringLiteral("recorded as run %1 in %2, marked for the shop to check")
                                                    .arg(*unclaimed)
                                                    .arg(journal.local ? journal.local->location() : QString())
                                              : QStringLiteral("it is recorded nowhere: note its numbers by hand")));
    }
    if (failed) {
        say(stderr, QStringLiteral("numora print: nothing was printed: ")
                        + (dialogs.messages.isEmpty() ? failure : dialogs.messages.last()));
        return 1;
    }
    for (const QString &line : positionLines(form.printGenerator.Lise1, perPage, reverse, form.doc))
        say(stdout, line);

    QString writeError;
    if (!writeNumberingBack(layouts, path, form.doc, &writeError)) {
        say(stderr, QStringLiteral("numora print: the pages were printed, but %1 could not be written (%2): "
                                   "the next run would repeat these numbers; set the start number to %3 by hand")
                        .arg(path, writeError, form.doc.startNumber.text()));
        return 4;
    }
    say(stdout, QStringLiteral("printed %1 pages to %2; %3 now starts at %4")
                    .arg(dialog.lastJobPages())
                    .arg(target, fileName, form.doc.startNumber.text()));
    if (const auto run = form.recorder.unrecordedEnd()) {
        // The run stays unfinished in the journal: closed as not printed, its
        // printed numbers would go out again.
        say(stderr, QStringLiteral("numora print: the pages were printed, but the journal %1 could not record the "
                                   "end of run %2; once it can be reached, close it as printed: numora journal "
                                   "--close %2 --printed")
                        .arg(journal.journal->location())
                        .arg(*run));
        return 4;
    }
    return 0;
}

int runJournalCommand(const QStringList &args)
{
    QString layout, number, url, close;
    int closeAs = -1; // 1 printed, 0 not printed
    bool startNew = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--printed") || a == QLatin1String("--not-printed")) {
            closeAs = a == QLatin1String("--printed") ? 1 : 0;
            continue;
        }
        if (a == QLatin1String("--start-new")) {
            startNew = true;
            continue;
        }
        QString *into = a == QLatin1String("--layout")    ? &layout
                        : a == QLatin1String("--number")  ? &number
                        : a == QLatin1String("--journal") ? &url
                        : a == QLatin1String("--close")   ? &close
                                                          : nullptr;
        if (!into || i + 1 >= args.size()) {
            say(stderr,
                QStringLiteral("numora journal: %1 (numora --help shows the usage)")
                    .arg(into ? a + QStringLiteral(" needs a value") : QStringLiteral("unknown argument ") + a));
            return 2;
        }
        *into = args.at(++i);
    }
    bool closeOk = false;
    const qint64 closeId = close.toLongLong(&closeOk);
    if ((!close.isEmpty() && (!closeOk || closeId < 1)) || (close.isEmpty() != (closeAs < 0))) {
        say(stderr, QStringLiteral("numora journal: --close takes a run number and either --printed or --not-printed "
                                   "(numora --help shows the usage)"));
        return 2;
    }
    if (startNew && (!close.isEmpty() || !layout.isEmpty() || !number.isEmpty())) {
        say(stderr, QStringLiteral("numora journal: --start-new goes with --journal only "
                                   "(numora --help shows the usage)"));
        return 2;
    }
    const JournalSetup setup = chooseJournal(url);
    SqlJournal &journal = *setup.journal;
    QString error;
    if (noJournalYet(setup)) {
        if (!close.isEmpty() || startNew) {
            say(stderr, QStringLiteral("numora journal: there is no journal (%1)").arg(journal.location()));
            return 2;
        }
        say(stdout, QStringLiteral("no run has been journaled yet (%1)").arg(journal.location()));
        return 0;
    }
    const bool opened = journal.open(&error);
    if (startNew) {
        // Only over a damaged journal: a sound one holds runs that guard numbers.
        QString aside;
        if (opened || !journal.damaged()) {
            say(stderr, QStringLiteral("numora journal: the journal %1 is not damaged%2: nothing was changed")
                            .arg(journal.location(), opened ? QString() : QStringLiteral(" (") + error + u')'));
            return 1;
        }
        if (!journal.startNew(&error, &aside)) {
            say(stderr, QStringLiteral("numora journal: no new journal was started: ") + error);
            return 1;
        }
        say(stdout, QStringLiteral("a new journal was started in %1; the damaged one is kept as %2")
                        .arg(journal.location(), aside));
        return 0;
    }
    if (!opened) {
        say(stderr,
            QStringLiteral("numora journal: the journal %1 cannot be read: %2%3")
                .arg(journal.location(), error,
                     journal.damaged() ? QStringLiteral("; numora journal --start-new starts a new one and keeps it")
                                       : QString()));
        return 1;
    }
    if (!close.isEmpty()) {
        const QString note = closeAs == 1 ? QStringLiteral("closed by hand as printed")
                                          : QStringLiteral("closed by hand as not printed");
        if (!journal.closeClaim(closeId, closeAs == 1, note, SystemClock().now(), &error)) {
            say(stderr, QStringLiteral("numora journal: ") + error);
            return 1;
        }
        say(stdout, QStringLiteral("run %1 %2").arg(closeId).arg(note));
        return 0;
    }
    if (!number.isEmpty()) {
        const auto hits = journal.find(number, &error);
        if (!hits) {
            say(stderr, QStringLiteral("numora journal: ") + error);
            return 1;
        }
        if (hits->empty())
            say(stdout, QStringLiteral("no run printed %1").arg(number));
        for (const JournalHit &h : *hits)
            say(stdout, QStringLiteral("%1: run %2 (%3, layout %4), page %5, position %6%7")
                            .arg(h.text)
                            .arg(h.runId)
                            .arg(h.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")), h.layoutName)
                            .arg(h.page)
                            .arg(h.position)
                            .arg(h.reprint ? QStringLiteral(", a reprint") : QString()));
        return 0;
    }
    const auto runs = journal.runs(layout, &error);
    if (!runs) {
        say(stderr, QStringLiteral("numora journal: ") + error);
        return 1;
    }
    for (const JournalRun &r : *runs)
        say(stdout, JournalForm::listLine(r, true));
    return 0;
}

int runReprintCommand(const QStringList &args)
{
    const auto usageError = [](const QString &why) {
        say(stderr, QStringLiteral("numora reprint: ") + why + QStringLiteral(" (numora --help shows the usage)"));
        return 2;
    };
    QString runText, pages, printerName, pdf, url;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        QString *into = a == QLatin1String("--pages")     ? &pages
                        : a == QLatin1String("--printer") ? &printerName
                        : a == QLatin1String("--pdf")     ? &pdf
                        : a == QLatin1String("--journal") ? &url
                                                          : nullptr;
        if (into) {
            if (i + 1 >= args.size())
                return usageError(a + QStringLiteral(" needs a value"));
            *into = args.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !runText.isEmpty()) {
            return usageError(QStringLiteral("unknown argument ") + a);
        } else {
            runText = a;
        }
    }
    bool ok = false;
    const qint64 id = runText.toLongLong(&ok);
    if (!ok || id < 1)
        return usageError(QStringLiteral("give the number of the run to print again, as numora journal lists it"));
    if (!printerName.isEmpty() && !pdf.isEmpty())
        return usageError(QStringLiteral("--printer and --pdf cannot be given together"));

    const JournalSetup setup = chooseJournal(url);
    SqlJournal &journal = *setup.journal;
    QString error;
    const auto run = !noJournalYet(setup) && journal.open(&error) ? journal.run(id, &error) : std::nullopt;
    if (!run) {
        say(stderr, QStringLiteral("numora reprint: run %1 cannot be read from the journal %2: %3")
                        .arg(id)
                        .arg(journal.location(), error.isEmpty() ? QStringLiteral("there is no journal") : error));
        return 2;
    }
    qint64 from = 1, to = run->reprintablePages();
    if (!pages.isEmpty()) {
        const QStringList parts = pages.split(QLatin1Char('-'));
        bool okFrom = false, okTo = false;
        from = parts.value(0).toLongLong(&okFrom);
        to = parts.size() == 2 ? parts.value(1).toLongLong(&okTo) : from;
        if (parts.size() > 2 || !okFrom || (parts.size() == 2 && !okTo))
            return usageError(QStringLiteral("--pages must be A-B, not \"%1\"").arg(pages));
    }
    if (const QString refusal = run->reprintRefusal(from, to); !refusal.isEmpty()) {
        say(stderr, QStringLiteral("numora reprint: nothing was printed: ") + refusal);
        return 2;
    }

    QtTextMeasure measure;
    ConsoleDialogs dialogs;
    SystemClock clock;
    QtPrinter printer;
    printer.protectedFiles = setup.localFiles();
    if (const QString problem = choosePrinter(printer, printerName, pdf); !problem.isEmpty()) {
        say(stderr, QStringLiteral("numora reprint: ") + problem);
        return 2;
    }
    ManualScheduler unused;
    MemorySettingsStore settings;
    DiskLayoutFolder layouts(dataFolder() + QStringLiteral("/Data"));
    Services services{unused,
                      measure,
                      dialogs,
                      settings,
                      clock,
                      [] { return QFontDatabase::families(); },
                      layouts,
                      printer,
                      nullptr,
                      &journal,
                      setup.local.get(),
                      setup.workstation};
    const Reprinter::Result r = Reprinter(services).reprint(*run, from, to);
    if (!r.printed || r.pages == 0) {
        say(stderr, QStringLiteral("numora reprint: nothing was printed: ")
                        + (r.problem.isEmpty()
                               ? (dialogs.messages.isEmpty() ? QStringLiteral("stopped") : dialogs.messages.last())
                               : r.problem));
        return 1;
    }
    const QString target =
        printer.pdfChosen() ? printer.pdfFile() : QLatin1Char('"') + printer.currentName() + QLatin1Char('"');
    say(stdout, QStringLiteral("printed pages %1 to %2 of run %3 again to %4").arg(from).arg(to).arg(id).arg(target));
    return 0;
}

} // namespace numora::cli
