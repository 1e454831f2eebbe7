#include "CommandLine.h"
#include "platform/Logging.h"
#include "printing/PrintOrderEngine.h"
#include "platform/qt/QtSettingsStore.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace numora::cli {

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

QString outputProblem()
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return {};
    return errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("a write failed");
}

int outputChecked(int status)
{
    const QString problem = outputProblem();
    if (status != 0 || problem.isEmpty())
        return status;
    say(stderr, QStringLiteral("numora: the output could not be written: ") + problem);
    return 1;
}

int usageError(const QString &command, const QString &why)
{
    say(stderr, QStringLiteral("numora ") + command + QStringLiteral(": ") + why
                    + QStringLiteral(" (numora --help shows the usage)"));
    return 2;
}

ConsoleDialogs::Answer ConsoleDialogs::ask(const QString &text, const QString &, Buttons buttons, Answer)
{
    QString oneLine = text;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    messages.append(oneLine.simplified());
    return cautiousAnswer(buttons);
}

QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

// The journal the window keeps, beside the Data folder.
QString journalPath() { return dataFolder() + QStringLiteral("/journal.sqlite"); }

CommandServices::CommandServices()
    : layouts(dataFolder() + QStringLiteral("/Data"))
{
    printer.readPartPages(config);
    printer.calibrationFor = [this](const QString &name) { return calibrations.calibration(name); };
}

QString usePartPages(QtPrinter &printer, const QString &given)
{
    if (given.isEmpty())
        return {};
    bool ok = false;
    const int pages = given.toInt(&ok);
    if (!ok || pages < 1)
        return QStringLiteral("--part-pages must be a whole number of pages from 1 on, not \"%1\"").arg(given);
    printer.setPartPages(pages);
    return {};
}

JournalSetup chooseJournal(const QString &url)
{
    QtSettingsStore config; // read only: the command writes no setting
    JournalSetup setup = setUpJournal(config, url, journalPath());
    if (!setup.warning.isEmpty())
        say(stderr, QStringLiteral("numora: warning: ") + setup.warning);
    return setup;
}

void CommandServices::useJournal(const QString &url)
{
    journal = chooseJournal(url);
    printer.protectedFiles = journal.localFiles();
    qCInfo(lcCli) << "journal" << journal.journal->location() << "as" << journal.workstation;
}

Services CommandServices::services()
{
    return Services{scheduler,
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

QString parseArguments(QCommandLineParser &parser, const QStringList &args, const QString &unknown)
{
    // The argument as it was given, without a value after '='.
    const auto given = [&](const QString &name) {
        for (const QString &a : args) {
            const QString bare = a.section(QLatin1Char('='), 0, 0);
            if (bare == QLatin1String("--") + name || bare == QLatin1Char('-') + name)
                return bare;
        }
        return QLatin1Char('-') + name;
    };
    // The parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("numora")} + args)) {
        if (const QStringList names = parser.unknownOptionNames(); !names.isEmpty())
            return unknown + QLatin1Char(' ') + given(names.first());
        // Otherwise an option that needs a value ends the arguments, or one
        // that takes none was given one.
        const QString last = args.isEmpty() ? QString() : args.last();
        if (last.startsWith(QLatin1Char('-')) && !last.contains(QLatin1Char('=')))
            return last + QStringLiteral(" needs a value");
        for (const QString &a : args)
            if (a.startsWith(QLatin1Char('-')) && a.contains(QLatin1Char('=')))
                return a.section(QLatin1Char('='), 0, 0) + QStringLiteral(" takes no value");
        return parser.errorText();
    }
    const QStringList names = parser.optionNames();
    for (const QString &name : names)
        if (names.count(name) > 1)
            return given(name) + QStringLiteral(" is given twice");
    return {};
}

namespace {
std::atomic<bool> started = false;
} // namespace

void toolkitStarted() { started = true; }

void showToolkitWarnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!started && type == QtWarningMsg)
            return;
        // Debug and info notes are the program's own categories, when the
        // logging rules switch them on; the toolkit's would read as errors.
        const bool own = context.category && QByteArray(context.category).startsWith("numora.");
        if ((type == QtDebugMsg || type == QtInfoMsg) && !own)
            return;
        QString line = message;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        say(stderr, QStringLiteral("numora: ") + (type == QtWarningMsg ? QStringLiteral("warning: ") : QString())
                        + line);
    });
}

QString usage()
{
    return QStringLiteral(
               "usage: numora [LAYOUT]        start the program; with LAYOUT, a layout file, open it\n"
               "       numora print LAYOUT --pages N [--two-page] [--printer NAME | --pdf FILE] [--dry-run]\n"
               "                    [--strict] [--allow-duplicates] [--journal URL] [--without-claim]\n"
               "                    [--part-pages N]\n"
               "                    [--code none|code128|qr|datamatrix|ean13]\n"
               "       numora journal [--layout NAME] [--number TEXT] [--journal URL]\n"
               "       numora journal --close RUN --printed|--not-printed [--journal URL]\n"
               "       numora journal --start-new [--journal URL]\n"
               "       numora reprint RUN [--pages A-B | --rest] [--printer NAME | --pdf FILE] [--journal URL]\n"
               "                      [--part-pages N]\n"
               "       numora calibrate [--printer NAME | --pdf FILE]\n"
               "       numora calibrate [--printer NAME] --measured X1,Y1,X2,Y2 [--from-paper-edge] | --show\n"
               "       numora --version | -h | --help\n"
               "An option's value follows it (--pages 5) or is joined with '=' (--pages=5).\n"
               "\n"
               "print prints a run of a layout without the window and moves its numbering on:\n"
               "  LAYOUT          a layout file: a path, or a name in the Data folder\n"
               "                  (")
           + QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral(
               "/Data)\n"
               "  --pages N       the number of pages, 1 to ")
           + QString::number(qint64(MaxRunPages))
           + QStringLiteral("\n"
               "  --two-page      every page is printed twice (N pages in all, at least 2)\n"
               "  --printer NAME  the printer to use (default: the system's default printer)\n"
               "  --pdf FILE      write a PDF file instead\n"
               "  --dry-run       show the numbers the run would print; print and write nothing\n"
               "  --strict        print nothing (status 2) when a number would run past the printable\n"
               "                  area or overlap another; without it that is only a warning\n"
               "  --allow-duplicates  print numbers the journal says were printed before\n"
               "  --code TYPE     print this code beside every number instead of the layout's (below it,\n"
               "                  default size); none prints none\n"
               "  --journal URL   the journal to claim the run in: postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE\n"
               "                  (shared by workstations) or sqlite:PATH; default: the setting url in section\n"
               "                  [Journal] of ~/.config/Numora/Numora.ini, else the file below\n"
               "  --without-claim when the shared journal cannot be reached, print anyway: the run is\n"
               "                  recorded in this machine's own journal, marked for the shop to check\n"
               "  --part-pages N  a printer gets the run in jobs of at most N pages, each counted once the\n"
               "                  print system takes it (default: the setting partPages in section\n"
               "                  [Printing] of ~/.config/Numora/Numora.ini, else 500); a PDF stays one file\n"
               "After a run that printed, the layout file is written back with its start number\n"
               "and counters moved on, so the next run continues the numbering. Every run is\n"
               "recorded in the journal (")
           + journalPath()
           + QStringLiteral(
               ").\n"
               "Exit status: 0 printed, 1 printing failed (nothing printed, nothing written; also a journal\n"
               "that is damaged or cannot be used; or a run to a printer cut short after the print system\n"
               "took its first parts: those pages count, the layout goes on after them, the message names\n"
               "them and reprint RUN --rest prints the others), 2 usage or layout error (a file that is not a layout is\n"
               "refused), or a run refused before it starts (numbers past 999,999,999,999,999; --two-page\n"
               "with one page; a number the code cannot hold), 3 refused: numbers of the run were printed\n"
               "before, or are claimed by a run still printing (or left unfinished) on any workstation,\n"
               "4 printed, but its numbering or its record could not be written: the message says what to\n"
               "do (the file and the number to continue from, or the line that closes the run as printed).\n"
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
               "numbering moves. --pages A-B (default: all it printed), the printer and --part-pages as\n"
               "for print.\n"
               "Only pages a run printed can be printed again: any other run or page gives\n"
               "status 2, naming how the run ended.\n"
               "  --rest          prints the pages a failed or stopped run did not print, exactly as\n"
               "                  the run would have, as a new run that claims their numbers (on the\n"
               "                  printer as it is calibrated now); status 3 when some were printed\n"
               "                  before, 2 when the run has no rest to print (it printed, is\n"
               "                  unfinished or a reprint, or a later run printed its rest).\n"
               "\n"
               "calibrate prints a calibration sheet (the printer uncalibrated) with two targets. Measure\n"
               "from the paper's left and top edges to the centre of each, in millimetres, and store them:\n"
               "  --measured X1,Y1,X2,Y2  where targets T1 and T2 landed; the printer's offset and scale\n"
               "                  are computed and kept in ~/.config/Numora/Numora.ini, and every job,\n"
               "                  reprint and preview on that printer is placed by them\n"
               "  --from-paper-edge  positions count from the paper's corner, not the printable area's\n"
               "                  (for layouts made on a printer with other margins)\n"
               "  --show          the printer's stored calibration\n"
               "--printer \"Save as PDF\" names the PDF entry's calibration.\n"
               "\n"
               "Environment: the window needs DISPLAY (X11) or WAYLAND_DISPLAY; QT_QPA_PLATFORM chooses\n"
               "Qt's platform (offscreen: no display) and QT_SCALE_FACTOR the size of the windows, which\n"
               "shrink to fit a smaller screen. HOME, XDG_DATA_HOME and XDG_CONFIG_HOME place the Data\n"
               "folder, the journal and the settings (~/.config/Numbering/Numbering.ini: the last session;\n"
               "~/.config/Numora/Numora.ini: [About] link, [Journal] url,\n"
               "[Printing] partPages, and a section per calibrated printer).");
}

} // namespace numora::cli
