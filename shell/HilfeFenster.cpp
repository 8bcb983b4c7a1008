// The help window: contents and keyword index beside a text browser over
// the HTML document. One window, reused; it runs beside the program.
#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"

#include "parameter/Texte.h"
#include "platform/FileIo.h"
#include "platform/UiPlacement.h"
#include "shell/Globalpanels.h"

#include <QAbstractTextDocumentLayout>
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
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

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

// The whole of a long document, built beside the view: what it refers to
// is read as the view reads it, never by the document's own means (they
// read a file of any size).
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

struct Teile {
    QTabWidget *seiten;
    QListWidget *themen;
    QLineEdit *suche;
    QListWidget *woerter;
    HilfeText *text;
    // A document of more than one piece: the view shows the first at once
    // (of a long one its beginning: the view lays out all it holds) while
    // the whole is built, one piece per turn of the event loop, in a
    // document of its own (one that is laid out would be laid out at every
    // piece), and then takes it. The building begins once what is shown is
    // painted (or a moment after the call when the window is not painted).
    std::vector<std::string> stuecke;
    std::size_t gezeigt = 0; // the length of what is shown of the first
    std::size_t weiter = 0;
    QPointer<HilfeDokument> ganz;
    QTimer *nachladen;
};
Teile teile;

// When the window is not painted (hidden, minimised) the building begins
// this long after the call.
constexpr int BAU_SPAETESTENS_MS = 200;

// Nothing more of the document is built.
void vergessen(Teile &t)
{
    t.stuecke.clear();
    t.gezeigt = t.weiter = 0;
    delete t.ganz;
}

void abbrechen(Teile &t)
{
    t.nachladen->stop();
    vergessen(t);
}

// The view takes the whole document where it shows the first piece: the
// same text lies at the same place, the cursor and the view stay.
void tauschen(Teile &t)
{
    const int anker = t.text->textCursor().anchor(), stelle = t.text->textCursor().position();
    const int oben = t.text->verticalScrollBar()->value();
    const int links = t.text->horizontalScrollBar()->value();
    const int ersteStelle = t.text->cursorForPosition(QPoint(0, 0)).position();
    // The browser's own first document goes with the browser; one of ours
    // goes now.
    const QPointer<QTextDocument> vorher = t.text->document();
    QTextCursor(t.ganz).endEditBlock();
    t.text->setDocument(t.ganz);
    if (vorher && vorher->parent() == t.text)
        delete vorher;
    t.ganz->documentLayout()->blockBoundingRect(t.ganz->findBlock(ersteStelle));
    QTextCursor c(t.ganz);
    c.setPosition(anker);
    c.setPosition(stelle, QTextCursor::KeepAnchor);
    t.text->setTextCursor(c);
    t.text->verticalScrollBar()->setValue(oben);
    t.text->horizontalScrollBar()->setValue(links);
    t.ganz = nullptr; // shown now
    abbrechen(t);
}

// One piece into the whole per call; the whole into the view at the call
// after the last.
void weiterBauen(Teile &t)
{
    if (t.weiter == t.stuecke.size()) {
        tauschen(t);
        return;
    }
    const QString stueck = QString::fromStdString(t.stuecke[t.weiter]);
    if (t.weiter == 0) {
        t.ganz->setHtml(stueck);
        // The pieces after it are added in one edit: the document looks
        // over all its frames when an edit ends, which at every piece
        // would cost in all the square of its length.
        QTextCursor(t.ganz).beginEditBlock();
    } else {
        QTextCursor c(t.ganz);
        c.movePosition(QTextCursor::End);
        c.insertHtml(stueck);
        t.stuecke[t.weiter].clear();
    }
    ++t.weiter;
}

void anfangen(Teile &t, std::string_view html, const QUrl &quelle)
{
    abbrechen(t);
    t.stuecke = HILFE_STUECKE(alsText(html));
    t.gezeigt = t.stuecke.size() > 1 ? HILFE_ANFANG(t.stuecke[0]) : t.stuecke[0].size();
    // What the document names (a style sheet read as it is read) lies
    // beside it; the view's import keeps the place.
    t.text->document()->setBaseUrl(quelle);
    t.text->setHtml(QString::fromStdString(t.stuecke[0].substr(0, t.gezeigt)));
    t.text->document()->setBaseUrl(quelle);
    if (t.stuecke.size() == 1) {
        t.stuecke.clear();
        return;
    }
    // The whole as the view's own document is set up, so it looks the same.
    const QTextDocument *gezeigt = t.text->document();
    t.ganz = new HilfeDokument(t.text);
    t.ganz->setUndoRedoEnabled(false);
    t.ganz->setBaseUrl(quelle);
    t.ganz->setDefaultFont(gezeigt->defaultFont());
    t.ganz->setDefaultStyleSheet(gezeigt->defaultStyleSheet());
    t.ganz->setDefaultTextOption(gezeigt->defaultTextOption());
    t.ganz->setDocumentMargin(gezeigt->documentMargin());
    t.ganz->setIndentWidth(gezeigt->indentWidth());
    t.ganz->setUseDesignMetrics(gezeigt->useDesignMetrics());
    t.nachladen->start(BAU_SPAETESTENS_MS);
}

// Before the view goes to an anchor that what it shows does not hold, the
// whole document is built at once.
void bisAnker(Teile &t, const QString &anker)
{
    if (!t.ganz || HILFE_HAT_ANKER(std::string_view(t.stuecke[0]).substr(0, t.gezeigt), anker.toStdString()))
        return;
    t.nachladen->stop();
    while (t.ganz)
        weiterBauen(t);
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
    t.text->vorEnde = [&t] { vergessen(t); };
    t.nachladen = new QTimer(t.text);
    t.nachladen->setSingleShot(true);
    QObject::connect(t.nachladen, &QTimer::timeout, t.text, [&t] {
        if (!t.ganz)
            return;
        weiterBauen(t);
        if (t.ganz)
            t.nachladen->start(0);
    });
    // Not begun yet: the building begins once the first piece is painted.
    t.text->gemalt = [&t] {
        if (t.ganz && t.weiter == 0)
            t.nachladen->start(0);
    };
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
    return !hilfefenster::teile.ganz;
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
