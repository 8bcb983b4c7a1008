// The help window opened on a document at the size bound of help files
// (512 KiB): the time from the call until the window has painted its
// text and answers an event, and until it holds the whole document (a
// long one is built a piece per turn of the loop while the window shows
// its first piece, or of a long first piece its beginning), with the
// longest the loop did not answer after the window opened. Documents:
// the program's own German help repeated to the bound (cut at the bound
// of formats), headings, a list and a table of thousands of items, and
// one topic of long paragraphs.
#include "bench/Benchlauf.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"

#include <QApplication>
#include <QEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <ctime>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// The body of the program's own German help, its topics numbered from nr.
std::string abschnitt(const std::string &html, int &nr)
{
    const std::size_t anfang = html.find("<h2"), ende = html.rfind("</body>");
    std::string body = html.substr(anfang, ende - anfang), aus;
    for (std::size_t i = 0;;) {
        const std::size_t k = body.find("<h2 id=\"t", i);
        aus += body.substr(i, k == std::string::npos ? std::string::npos : k - i);
        if (k == std::string::npos)
            break;
        const std::size_t zu = body.find('"', k + 9);
        aus += fmt::format("<h2 id=\"t{}\"", nr++);
        i = zu + 1;
    }
    return aus;
}

std::string eigeneHilfe()
{
    std::ifstream in(HILFE_ORDNER() / "vexoqm4d.html");
    std::stringstream s;
    s << in.rdbuf();
    const std::string html = s.str();
    if (html.empty())
        return {};
    std::string doc = "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\"></head><body>\n";
    for (int nr = 1; doc.size() < HILFE_MAX_GROESSE - 16 * 1024;)
        doc += abschnitt(html, nr);
    return doc + "</body></html>\n";
}

std::string langeAbsaetze()
{
    std::string doc = "<html><body><h2 id=\"t1\">Eins</h2>\n<!-- index: eins -->\n";
    const std::string satz = "Der Regler hält die Achse auf ihrem Sollwert, solange das Ventil folgt. ";
    while (doc.size() < HILFE_MAX_GROESSE - 2 * 1024) {
        doc += "<p>";
        for (int i = 0; i < 20; ++i)
            doc += satz;
        doc += "</p>\n";
    }
    return doc + "</body></html>\n";
}

// The largest kind a help file could be made into: a heading with its
// anchor every 40 bytes (cut at the bound of formats).
std::string ueberschriften()
{
    std::string doc = "<html><body>\n";
    for (int n = 1; doc.size() < HILFE_MAX_GROESSE - 64; ++n)
        doc += fmt::format("<h2 id=\"t{}\">Thema</h2>\n<p>{}</p>\n", n, std::string(20, 'w'));
    return doc + "</body></html>\n";
}

// One list and one table of thousands of items, markup of no format of its own.
std::string listeUndTabelle()
{
    std::string doc = "<html><body><h2 id=\"t1\">Liste</h2>\n<ul>\n";
    while (doc.size() < HILFE_MAX_GROESSE / 2)
        doc += "<li>Ein Punkt der Liste mit <b>fettem</b> Text</li>\n";
    doc += "</ul>\n<h2 id=\"t2\">Tabelle</h2>\n<table>\n";
    while (doc.size() < HILFE_MAX_GROESSE - 64)
        doc += "<tr><td>Zelle</td><td>Wert</td><td>Einheit</td></tr>\n";
    return doc + "</table></body></html>\n";
}

std::string nurListe()
{
    std::string doc = "<html><body><h2 id=\"t1\">Liste</h2>\n<ul>\n";
    while (doc.size() < HILFE_MAX_GROESSE - 64)
        doc += "<li>Ein Punkt der Liste mit <b>fettem</b> Text</li>\n";
    return doc + "</ul></body></html>\n";
}
std::string nurTabelle()
{
    std::string doc = "<html><body><h2 id=\"t1\">Liste</h2>\n<table>\n";
    while (doc.size() < HILFE_MAX_GROESSE - 128)
        doc += "<tr><td>Zelle</td><td>Wert</td><td>Einheit</td></tr>\n";
    return doc + "</table></body></html>\n";
}

double cpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// When the text's first painting ended: at the next event the loop
// delivers, or at the end of its turn. The loop goes on building the
// document in the same turn, so the turn's end would count some of that.
struct Maler : QObject {
    bool malt = false;
    double gemalt = 0, gemaltCpu = 0;
    void fertig()
    {
        if (!malt)
            return;
        gemalt = Timer();
        gemaltCpu = cpu();
        malt = false;
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        fertig();
        if (gemalt == 0 && e->type() == QEvent::Paint && o->parent() &&
            qobject_cast<QTextBrowser *>(o->parent()))
            malt = true;
        return false;
    }
};

// The beat that sees how long the loop is held.
constexpr int TAKT_MS = 5;

void oeffnen(benchmark::State &state, std::string (*dokument)())
{
    InitUserInterface(0, nullptr);
    const std::string html = dokument();
    if (html.empty() || html.size() > HILFE_MAX_GROESSE) {
        state.SkipWithError("no document at the bound");
        return;
    }
    const fs::path datei = fs::temp_directory_path() / fmt::format("vexo-hilfe-bench-{}.html", ::getpid());
    std::ofstream(datei) << html;
    double summe = 0, cpuSumme = 0, ganzSumme = 0, lueckeMax = 0;
    for (auto _ : state) {
        if (QWidget *w = HILFE_FENSTER())
            w->close();
        QApplication::processEvents();
        Maler m;
        qApp->installEventFilter(&m);
        const double t0 = Timer(), c0 = cpu();
        const int r = HILFE_ZEIGEN(datei, 1);
        const double aufruf = Timer() - t0;
        // The beats of a timer of the loop, from the call on.
        std::vector<double> schlaege;
        QTimer takt;
        takt.setTimerType(Qt::PreciseTimer);
        QObject::connect(&takt, &QTimer::timeout, [&] { schlaege.push_back(Timer()); });
        takt.start(TAKT_MS);
        double geantwortet = 0, geantwortetCpu = 0;
        QTimer::singleShot(0, [&] {
            geantwortet = Timer();
            geantwortetCpu = cpu();
        });
        // One turn of the loop at a time: the rest of the document is built
        // in the turns after the window opened.
        while ((geantwortet == 0 || m.gemalt == 0) && Timer() - t0 < 30) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            m.fertig();
        }
        const double offen = std::max(geantwortet, m.gemalt);
        const double t = offen - t0, c = std::max(geantwortetCpu, m.gemaltCpu) - c0;
        while (!HILFE_VOLLSTAENDIG() && Timer() - t0 < 30)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        takt.stop();
        const double ganz = Timer() - t0;
        schlaege.push_back(Timer());
        // The longest the loop did not answer after the window opened.
        double luecke = 0, vorher = offen;
        for (const double s : schlaege)
            if (s > offen) {
                luecke = std::max(luecke, s - vorher - TAKT_MS / 1000.0);
                vorher = s;
            }
        qApp->removeEventFilter(&m);
        if (r < 0 || m.gemalt == 0 || geantwortet == 0) {
            state.SkipWithError("the window did not show the document");
            break;
        }
        state.SetIterationTime(t);
        fmt::print(stderr,
                   "opened in {:.3f} s (the call {:.3f} s), {:.3f} s of processor time; whole in {:.3f} s, "
                   "the loop held at most {:.3f} s\n",
                   t, aufruf, c, ganz, luecke);
        cpuSumme += c;
        summe += t;
        ganzSumme += ganz;
        lueckeMax = std::max(lueckeMax, luecke);
    }
    fs::remove(datei);
    state.counters["document_kib"] = double(html.size()) / 1024;
    state.counters["open_s"] = benchmark::Counter(summe, benchmark::Counter::kAvgIterations);
    state.counters["open_cpu_s"] = benchmark::Counter(cpuSumme, benchmark::Counter::kAvgIterations);
    state.counters["whole_s"] = benchmark::Counter(ganzSumme, benchmark::Counter::kAvgIterations);
    state.counters["longest_hold_s"] = lueckeMax;
}

} // namespace

BENCHMARK_CAPTURE(oeffnen, own_help_repeated, eigeneHilfe)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oeffnen, headings, ueberschriften)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oeffnen, list_and_table, listeUndTabelle)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oeffnen, list, nurListe)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oeffnen, table, nurTabelle)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oeffnen, long_paragraphs, langeAbsaetze)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::AddCustomContext(
        "leaves out", "the menu key's way to the call; offscreen, the window's mapping and painting "
                      "through the display; the view's laying out of the whole once it holds it (the "
                      "window answers between its steps)");
    return BENCH_LAUF(argc, argv);
}
