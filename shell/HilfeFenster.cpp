// The help window: contents and keyword index beside a text browser over
// the HTML document. One window, reused; it runs beside the program.
#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"

#include "parameter/Texte.h"
#include "platform/FileIo.h"
#include "platform/UiPlacement.h"
#include "shell/Globalpanels.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace hilfefenster
{
namespace
{

constexpr Text3 txtTitel = {"VEXO Hilfe", "VEXO Help", "VEXO Aide"};
constexpr Text3 txtInhalt = {"Inhalt", "Contents", "Contents"};
constexpr Text3 txtIndex = {"Index", "Index", "Index"};

QPointer<QWidget> fenster;

// The document as the window lays it out.
std::string alsText(std::string_view html)
{
    return HILFE_UMBRUCHSTELLEN(HILFE_TEILEN(html));
}

// What a document refers to (a picture, a style sheet, another page) is
// read as the document itself: only a file, and bounded.
std::optional<std::string> verwiesenLesen(const QUrl &name)
{
    if (!name.isLocalFile())
        return {};
    auto text = DATEI_ANFANG(name.toLocalFile().toStdString(), HILFE_MAX_GROESSE + 1);
    if (!text || text->size() > HILFE_MAX_GROESSE)
        return {};
    return text;
}

// Another page is laid out with break chances, only as far as the window
// can lay it out at once.
class HilfeText : public QTextBrowser
{
  public:
    using QTextBrowser::QTextBrowser;
    ~HilfeText() override
    {
        if (vorEnde)
            vorEnde();
    }
    // Called before the browser goes to a link, after it painted, and
    // before it goes.
    std::function<void(const QUrl &)> vorQuelle;
    std::function<void()> gemalt;
    std::function<void()> vorEnde;
    QVariant loadResource(int type, const QUrl &name) override
    {
        const auto text = verwiesenLesen(name);
        if (!text)
            return {};
        if (type == QTextDocument::HtmlResource) {
            const std::string_view html = std::string_view(*text).substr(0, HILFE_FORMATGRENZE(*text));
            if (html.size() < text->size())
                QTimer::singleShot(0, [pfad = name.toLocalFile().toStdString()] { HILFE_GEKUERZT_MELDEN(pfad); });
            return QString::fromStdString(alsText(html));
        }
        return QByteArray::fromStdString(*text);
    }

  protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override
    {
        if (vorQuelle)
            vorQuelle(name);
        QTextBrowser::doSetSource(name, type);
    }
    bool viewportEvent(QEvent *e) override
    {
        const bool r = QTextBrowser::viewportEvent(e);
        if (e->type() == QEvent::Paint && gemalt)
            gemalt();
        return r;
    }
};

// The whole of a long document, read on a thread of its own: what it
// refers to is read as the view reads it, never by the document's own
// means, and it asks nothing of its parent.
class HilfeDokument : public QTextDocument
{
  public:
    using QTextDocument::QTextDocument;

  protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        const auto text = type == QTextDocument::HtmlResource ? std::nullopt : verwiesenLesen(name);
        return text ? QVariant(QByteArray::fromStdString(*text)) : QVariant();
    }
};

// Escape closes it, as it closes the program's other windows.
class HilfeRahmen : public QWidget
{
  public:
    HilfeRahmen() : QWidget(nullptr, Qt::Window) {}

  protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
            close();
        else
            QWidget::keyPressEvent(e);
    }
};

// Centred over the main window, as the program's windows open, and kept
// on (and no larger than) the screen that shows the main window's centre.
void ueberHauptfenster(QWidget *w)
{
    PanelPlace haupt;
    if (panel_MAINPANEL <= 0 || GetPanelPlace(panel_MAINPANEL, &haupt) < 0)
        return;
    const QPoint mitte(haupt.left + haupt.width / 2, haupt.top + haupt.height / 2);
    const QScreen *s = QGuiApplication::screenAt(mitte);
    if (s)
        w->resize(w->size().boundedTo(s->availableSize() * 0.9));
    // Before its first showing it has no frame yet: it is kept on the
    // screen with the frame it will have.
    const QMargins rahmen = WindowFrame(*w);
    QRect r(QPoint(0, 0), w->size().grownBy(rahmen));
    r.moveCenter(mitte);
    if (s) {
        const QRect f = s->availableGeometry();
        r.moveLeft(std::max(f.left(), std::min(r.left(), f.right() + 1 - r.width())));
        r.moveTop(std::max(f.top(), std::min(r.top(), f.bottom() + 1 - r.height())));
    }
    w->move(r.topLeft());
}

// The whole of a long document is read into a document of its own on a
// thread of its own, made there, given to the window's thread when read
// and announced to the view by an event; the thread touches nothing else.
struct Einlesen {
    unsigned nummer = 0;
    std::thread faden;
    HilfeDokument *ganz = nullptr; // the window's once the thread is joined
    bool verworfen = false;        // another document came first: deleted once read
};

struct Teile {
    QTabWidget *seiten;
    QListWidget *themen;
    QLineEdit *suche;
    QListWidget *woerter;
    HilfeText *text;
    // A document of more than one piece: the view shows the first at once
    // while the whole is read (one import of the whole, the least it
    // costs; the window answers all the while), and takes the whole once
    // it is read and the first piece was painted (or a moment after the
    // call when the window is not painted).
    std::string erstes;
    std::shared_ptr<Einlesen> lesen, verworfen;
    unsigned gelesenBis = 0;
    bool angestossen = false; // the first piece painted, or the moment passed
    bool faellig = false;     // and the loop turned twice since
    QTimer *nachladen;
};
Teile teile;

// When the window is not painted (hidden, minimised) it takes the whole
// no earlier than this long after the call.
constexpr int BAU_SPAETESTENS_MS = 200;

// The thread's document into the window's hands: after this the thread
// is gone.
void abholen(Einlesen &e)
{
    if (e.faden.joinable())
        e.faden.join();
}

void wegwerfen(std::shared_ptr<Einlesen> &e)
{
    if (!e)
        return;
    abholen(*e);
    delete e->ganz;
    e.reset();
}

// Before another document: what is still read of this one is dropped
// when read (one such at a time: an older one is waited for).
void abbrechen(Teile &t)
{
    t.nachladen->stop();
    t.erstes.clear();
    t.angestossen = t.faellig = false;
    if (!t.lesen)
        return;
    wegwerfen(t.verworfen);
    t.verworfen = std::move(t.lesen);
    t.verworfen->verworfen = true;
}

// The window goes, or the program ends: no thread outlives it.
void abwarten(Teile &t)
{
    wegwerfen(t.verworfen);
    wegwerfen(t.lesen);
}

// The view takes the whole document where it shows the first piece: the
// same text lies at the same place, the cursor and the view stay.
void tauschen(Teile &t)
{
    abholen(*t.lesen);
    HilfeDokument *ganz = t.lesen->ganz;
    t.lesen->ganz = nullptr;
    t.lesen.reset();
    const int anker = t.text->textCursor().anchor(), stelle = t.text->textCursor().position();
    const int oben = t.text->verticalScrollBar()->value();
    const int links = t.text->horizontalScrollBar()->value();
    const int ersteStelle = t.text->cursorForPosition(QPoint(0, 0)).position();
    // The browser's own first document goes with the browser; one of ours
    // goes now.
    const QPointer<QTextDocument> vorher = t.text->document();
    ganz->setParent(t.text);
    t.text->setDocument(ganz);
    if (vorher && vorher->parent() == t.text)
        delete vorher;
    ganz->documentLayout()->blockBoundingRect(ganz->findBlock(ersteStelle));
    QTextCursor c(ganz);
    c.setPosition(anker);
    c.setPosition(stelle, QTextCursor::KeepAnchor);
    t.text->setTextCursor(c);
    t.text->verticalScrollBar()->setValue(oben);
    t.text->horizontalScrollBar()->setValue(links);
    abbrechen(t);
}

// The whole is taken once it is read.
void faelligWerden(Teile &t)
{
    if (!t.lesen || t.faellig)
        return;
    t.faellig = true;
    if (t.gelesenBis >= t.lesen->nummer)
        tauschen(t);
}

// The first piece painted, or the moment passed: the whole is taken no
// earlier than the loop's second turn after that (an event posted while
// events are delivered waits for the next turn), so what was asked of the
// window as it opened is answered first.
void anstossen(Teile &t)
{
    if (!t.lesen || t.angestossen)
        return;
    t.angestossen = true;
    t.nachladen->stop();
    QMetaObject::invokeMethod(
        t.text,
        [&t] {
            QMetaObject::invokeMethod(
                t.text, [&t] { faelligWerden(t); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// The thread of number nr has read its document.
void gelesen(Teile &t, unsigned nr)
{
    t.gelesenBis = std::max(t.gelesenBis, nr);
    if (t.verworfen && t.verworfen->nummer == nr)
        wegwerfen(t.verworfen);
    else if (t.lesen && t.lesen->nummer == nr && t.faellig)
        tauschen(t);
}

void anfangen(Teile &t, std::string_view html, const QUrl &quelle)
{
    abbrechen(t);
    std::string ganzText = alsText(html);
    std::vector<std::string> stuecke = HILFE_STUECKE(ganzText);
    if (stuecke.size() > 1) {
        // The whole as the view's own document is set up, so it looks the
        // same; its reading begins before the first piece is shown.
        const QTextDocument *gezeigt = t.text->document();
        auto e = std::make_shared<Einlesen>();
        static unsigned zaehler = 0;
        e->nummer = ++zaehler;
        e->faden = std::thread([e = e.get(), text = std::move(ganzText), ziel = t.text,
                                fenster = QThread::currentThread(), schrift = gezeigt->defaultFont(),
                                stil = gezeigt->defaultStyleSheet(), satz = gezeigt->defaultTextOption(),
                                rand = gezeigt->documentMargin(), einzug = gezeigt->indentWidth(),
                                entwurf = gezeigt->useDesignMetrics(), quelle] {
            auto *d = new HilfeDokument;
            d->setUndoRedoEnabled(false);
            d->setBaseUrl(quelle);
            d->setDefaultFont(schrift);
            d->setDefaultStyleSheet(stil);
            d->setDefaultTextOption(satz);
            d->setDocumentMargin(rand);
            d->setIndentWidth(einzug);
            d->setUseDesignMetrics(entwurf);
            d->setHtml(QString::fromStdString(text));
            d->moveToThread(fenster);
            e->ganz = d;
            QMetaObject::invokeMethod(
                ziel, [nr = e->nummer] { gelesen(teile, nr); }, Qt::QueuedConnection);
        });
        t.lesen = std::move(e);
        t.nachladen->start(BAU_SPAETESTENS_MS);
    }
    // What the document names (a style sheet read as it is read) lies
    // beside it; the view's import keeps the place.
    t.text->document()->setBaseUrl(quelle);
    t.text->setHtml(QString::fromStdString(stuecke[0]));
    t.text->document()->setBaseUrl(quelle);
    if (t.lesen)
        t.erstes = std::move(stuecke[0]);
}

// Before the view goes to an anchor the first piece does not hold, the
// whole document is waited for.
void bisAnker(Teile &t, const QString &anker)
{
    if (!t.lesen || HILFE_HAT_ANKER(t.erstes, anker.toStdString()))
        return;
    tauschen(t);
}

void zuThema(Teile &t, int nr)
{
    const QString anker = QStringLiteral("t%1").arg(nr);
    bisAnker(t, anker);
    t.text->scrollToAnchor(anker);
}

// A link to an anchor of this document waits for it; any other replaces
// the document and with it what was still to come of it.
void vorLink(Teile &t, const QUrl &ziel)
{
    const QUrl ort = ziel.adjusted(QUrl::RemoveFragment);
    if (ort.isEmpty() || ort == t.text->document()->baseUrl())
        bisAnker(t, ziel.fragment());
    else
        abbrechen(t);
}

QWidget *bauen(Teile &t)
{
    auto *w = new HilfeRahmen;
    w->setObjectName("HILFE");
    w->resize(820, 560);
    auto *teiler = new QSplitter(w);
    t.seiten = new QTabWidget(teiler);
    t.themen = new QListWidget;
    t.themen->setObjectName("THEMEN");
    auto *indexSeite = new QWidget;
    auto *lay = new QVBoxLayout(indexSeite);
    t.suche = new QLineEdit;
    t.suche->setObjectName("SUCHE");
    t.woerter = new QListWidget;
    t.woerter->setObjectName("STICHWOERTER");
    lay->addWidget(t.suche);
    lay->addWidget(t.woerter);
    t.seiten->addTab(t.themen, "");
    t.seiten->addTab(indexSeite, "");
    t.text = new HilfeText(teiler);
    t.text->setObjectName("TEXT");
    t.text->vorQuelle = [&t](const QUrl &ziel) { vorLink(t, ziel); };
    t.text->vorEnde = [&t] { abwarten(t); };
    qAddPostRoutine([] { abwarten(teile); });
    t.nachladen = new QTimer(t.text);
    t.nachladen->setSingleShot(true);
    QObject::connect(t.nachladen, &QTimer::timeout, t.text, [&t] { anstossen(t); });
    t.text->gemalt = [&t] { anstossen(t); };
    teiler->setStretchFactor(1, 3);
    (new QVBoxLayout(w))->addWidget(teiler);
    auto sprung = [&t](QListWidgetItem *i) { zuThema(t, i->data(Qt::UserRole).toInt()); };
    QObject::connect(t.themen, &QListWidget::itemActivated, t.text, sprung);
    QObject::connect(t.themen, &QListWidget::itemClicked, t.text, sprung);
    QObject::connect(t.woerter, &QListWidget::itemActivated, t.text, sprung);
    QObject::connect(t.woerter, &QListWidget::itemClicked, t.text, sprung);
    // The index follows what is typed: the first keyword that begins with it.
    QObject::connect(t.suche, &QLineEdit::textChanged, t.woerter, [l = t.woerter](const QString &s) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().startsWith(s, Qt::CaseInsensitive)) {
                l->setCurrentRow(i);
                return;
            }
    });
    return w;
}

void fuellen(Teile &t, std::string_view html, const QUrl &quelle)
{
    anfangen(t, html, quelle);
    t.themen->clear();
    t.woerter->clear();
    const HilfeInhalt inhalt = HILFE_INHALT(html);
    for (const auto &th : inhalt.themen) {
        auto *i = new QListWidgetItem(QString::fromStdString(th.titel), t.themen);
        i->setData(Qt::UserRole, th.nummer);
    }
    for (const auto &s : inhalt.stichwoerter) {
        auto *i = new QListWidgetItem(QString::fromStdString(s.wort), t.woerter);
        i->setData(Qt::UserRole, s.thema);
    }
    t.seiten->setTabText(0, TXT(txtInhalt));
    t.seiten->setTabText(1, TXT(txtIndex));
    fenster->setWindowTitle(TXT(txtTitel));
}

} // namespace
} // namespace hilfefenster

QWidget *HILFE_FENSTER()
{
    return hilfefenster::fenster;
}

bool HILFE_VOLLSTAENDIG()
{
    return !hilfefenster::teile.lesen;
}

int HILFE_ZEIGEN(const std::filesystem::path &datei, int command)
{
    std::error_code ec;
    if (!std::filesystem::exists(datei, ec))
        return -1;
    // Only a file, and only as large as a document of the program's can be.
    const auto text = DATEI_ANFANG(datei.string(), HILFE_MAX_GROESSE + 1);
    if (!text || text->size() > HILFE_MAX_GROESSE)
        return -2;
    // Only as far as the window can lay it out at once.
    const std::string_view html = std::string_view(*text).substr(0, HILFE_FORMATGRENZE(*text));
    hilfefenster::Teile &t = hilfefenster::teile;
    if (!hilfefenster::fenster)
        hilfefenster::fenster = hilfefenster::bauen(t);
    hilfefenster::fuellen(t, html, QUrl::fromLocalFile(QString::fromStdString(datei.string())));
    if (!hilfefenster::fenster->isVisible())
        hilfefenster::ueberHauptfenster(hilfefenster::fenster);
    hilfefenster::fenster->show();
    hilfefenster::fenster->raise();
    hilfefenster::fenster->activateWindow();
    if (command == 0) {
        hilfefenster::zuThema(t, 1);
    } else if (command == 1) {
        t.seiten->setCurrentIndex(0);
        t.text->moveCursor(QTextCursor::Start);
    } else {
        t.seiten->setCurrentIndex(1);
        t.suche->clear();
        t.suche->setFocus();
    }
    return html.size() < text->size() ? 1 : 0;
}
