/*
 * Drives real windows from a queue of scripted answers and keeps a record of the popups shown.
 * Start hooks two functions into the window layer: Respond, called when it is idle, gives the
 * front answer to the popup on top, and Record notes a popup for ShownWindows and LastMessage.
 * Queue and records are shared by all tests of the process, so UiTest runs ResetUi before and
 * after each one. The other helpers act on a panel directly, past the queue.
 */
#include "tests/support/UiHarness.h"

#include "parameter/Meldfenster.h"
#include "platform/UiCore.h"
#include "platform/Zeit.h"
#include "shell/Vexo.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <deque>

namespace uitest
{

namespace
{

std::deque<Answer> &Script()
{
    static std::deque<Answer> script;
    return script;
}

std::vector<ShownWindow> &Shown()
{
    static std::vector<ShownWindow> shown;
    return shown;
}

std::string PanelName(int panel)
{
    std::string name;
    GetPanelAttribute(panel, Attr::ConstantName, &name);
    return name;
}

bool IsMessagePanel(const std::string &file, const std::string &name)
{
    return file == "meldung.uir" && (name == "P_FEHLER" || name == "P_FRAGE" || name == "P_FRAGE_I" ||
                                     name == "P_NEUTRAL" || name == "P_WARNUNG");
}

int IconOf(const std::string &name)
{
    return name == "P_FRAGE"     ? 1
           : name == "P_FRAGE_I" ? 3
           : name == "P_WARNUNG" ? 4
           : name == "P_FEHLER"  ? 5
                                 : 0;
}

// A control whose top left corner lies at or beyond the right or lower edge counts as unseen even
// if its visible flag is set: in a panel 300 wide, left 299 is seen and left 300 is not.
bool Seen(int panel, int ctrl)
{
    int visible = 0, top = 0, left = 0, width = 0, height = 0;
    GetCtrlAttribute(panel, ctrl, Attr::Visible, &visible);
    GetCtrlAttribute(panel, ctrl, Attr::Top, &top);
    GetCtrlAttribute(panel, ctrl, Attr::Left, &left);
    GetPanelAttribute(panel, Attr::Width, &width);
    GetPanelAttribute(panel, Attr::Height, &height);
    return visible && top < height && left < width;
}

// Derives the message kind from the buttons in sight. Cancel decides first and gives 3 whatever
// else is there; without Cancel and TASTE_JA it is 0. TASTE_JA alone does not settle it, as its
// caption "__OK" gives 1 and another caption, such as "__Ja", gives 2.
int KindOf(int panel, const std::vector<std::pair<std::string, std::string>> &buttons)
{
    auto has = [&](const char *n) {
        for (auto &b : buttons)
            if (b.first == n)
                return true;
        return false;
    };
    bool ja = has("TASTE_JA"), nein = has("TASTE_NEIN"), abbr = has("TASTE_ABBR");
    if (!ja && !nein && !abbr)
        return -1;
    if (abbr)
        return 3;
    if (!ja)
        return 0;
    int jaCtrl = FindCtrlByName(panel, "TASTE_JA");
    return CtrlLabel(panel, jaCtrl) == "__OK" ? 1 : 2;
}

void Record(int panel)
{
    ShownWindow w;
    w.panel = PanelName(panel);
    GetPanelAttribute(panel, Attr::ResourceFile, &w.file);
    GetPanelAttribute(panel, Attr::Title, &w.title);
    for (const char *name : {"TEXTMSG", "TXT_MSG"}) {
        int c = FindCtrlByName(panel, name);
        if (c > 0) {
            w.text = CtrlText(panel, c);
            break;
        }
    }
    std::vector<std::pair<std::string, std::string>> buttons;
    // Control ids may have gaps, so a failed type query skips the id and does not end the search.
    for (int c = 2; c < 200; ++c) {
        int type = 0;
        if (GetCtrlAttribute(panel, c, Attr::CtrlType, &type) < 0 || type != CTRL_COMMAND || !Seen(panel, c))
            continue;
        std::string name;
        GetCtrlAttribute(panel, c, Attr::ConstantName, &name);
        buttons.emplace_back(name, CtrlLabel(panel, c));
        w.buttons.push_back(CtrlLabel(panel, c));
    }
    // Other panels keep kind -100, by which LastMessage passes over them.
    if (IsMessagePanel(w.file, w.panel)) {
        w.kind = KindOf(panel, buttons);
        w.icon = IconOf(w.panel);
    }
    Shown().push_back(std::move(w));
}

// Whether the answer can be given to the top popup now.
bool Ready(const Answer &a, int top)
{
    if (!top)
        return false;
    if (!a.panel.empty() && PanelName(top) != a.panel)
        return false;
    if (a.kind == Answer::Press || a.kind == Answer::Type || a.kind == Answer::Pick) {
        // A missing control is not an error here: the answer just stays queued until a popup has
        // it. Keys, closing and custom actions need no control and are ready as soon as the panel
        // fits.
        int c = FindCtrlByName(top, a.control);
        int visible = 0, dimmed = 1;
        GetCtrlAttribute(top, c, Attr::Visible, &visible);
        GetCtrlAttribute(top, c, Attr::Dimmed, &dimmed);
        return c > 0 && visible && !dimmed;
    }
    return true;
}

bool Give(const Answer &a, int top)
{
    switch (a.kind) {
    case Answer::Press:
        return UserCommit(top, FindCtrlByName(top, a.control)) == 1;
    case Answer::Key:
        return UserKey(top, a.text) == 1;
    case Answer::Type: {
        int c = FindCtrlByName(top, a.control);
        return UserType(top, c, a.text) == 1;
    }
    case Answer::Pick:
        return UserSetIndex(top, FindCtrlByName(top, a.control), a.index) == 1;
    case Answer::Close:
        return UserClose(top) == 1;
    case Answer::File:
    case Answer::Print:
        return false; // given in Respond
    case Answer::Custom:
        a.action(top);
        return true;
    }
    return false;
}

// Handles at most one answer per call and returns whether it was used up. An answer that does not
// fit yet stays in front and holds back those behind it. File and Print answers are offered to
// their dialogs without a look at the top popup, so a panel set with On has no effect on them.
bool Respond()
{
    if (Script().empty())
        return false;
    Answer a = Script().front();
    if (a.kind == Answer::File) {
        // Kept until a file-selection popup is open to take it.
        const std::string titel = FileSelectTitle();
        // Title and captions are read before the answer is given, while the popup is still open.
        std::vector<std::string> tasten = FileSelectButtons();
        if (AnswerFileSelect(a.text) != 1)
            return false;
        ShownWindow w;
        w.panel = "FILE_SELECT";
        w.title = titel;
        w.buttons = std::move(tasten);
        Shown().push_back(std::move(w));
        Script().pop_front();
        return true;
    }
    if (a.kind == Answer::Print) {
        if (AnswerPrintSelect(a.text) != 1)
            return false;
        Script().pop_front();
        return true;
    }
    int top = TopPopup();
    if (!Ready(a, top))
        return false;
    // Taken off the queue before it is given: a custom action, for one, may open a modal loop that
    // calls Respond again, and that call must find the next answer in front, not this one. The
    // copy in a outlives the removal.
    Script().pop_front();
    if (!Give(a, top))
        ADD_FAILURE() << "scripted answer '" << (a.control.empty() ? a.text : a.control)
                      << "' not taken by panel " << PanelName(top);
    return true;
}

// The windows answer the model's and the link's messages from the first
// use of the harness on, as after the shell's start.
[[maybe_unused]] const bool hakenGesetzt = (HAKEN_SETZEN(), true);

// Later calls do nothing, so they do not put the idle hook back either.
void Start()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    InitUserInterface(0, nullptr);
    SetIdleHook(Respond);
    SetPopupObserver(Record);
}

} // namespace

// "ab\ncde" measures 21 by 32: the longest line has three characters of 7 pixels, and there are
// two lines of 16. Empty text is 0 wide but still one line high, and a newline at the end adds a
// line.
TextExtent FixedExtent(std::string_view text)
{
    int width = 0, lines = 1, chars = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            width = std::max(width, chars * kCharWidth);
            chars = 0;
            ++lines;
        } else if ((ch & 0xC0) != 0x80) {
            ++chars; // one per UTF-8 character
        }
    }
    width = std::max(width, chars * kCharWidth);
    return {width, lines * kLineHeight};
}

Answer Press(std::string control)
{
    return Answer(std::move(control));
}

Answer PressKey(std::string keys)
{
    Answer a;
    a.kind = Answer::Key;
    a.text = std::move(keys);
    return a;
}

Answer TypeInto(std::string control, std::string text)
{
    Answer a(std::move(control));
    a.kind = Answer::Type;
    a.text = std::move(text);
    return a;
}

Answer PickIndex(std::string control, int index)
{
    Answer a(std::move(control));
    a.kind = Answer::Pick;
    a.index = index;
    return a;
}

Answer CloseWindow()
{
    Answer a;
    a.kind = Answer::Close;
    return a;
}

Answer PrintTo(std::string pdfPath)
{
    Answer a;
    a.kind = Answer::Print;
    a.text = std::move(pdfPath);
    return a;
}

Answer ChooseFile(std::string path)
{
    Answer a;
    a.kind = Answer::File;
    a.text = std::move(path);
    return a;
}

Answer Do(std::function<void(int)> action)
{
    Answer a;
    a.kind = Answer::Custom;
    a.action = std::move(action);
    return a;
}

// Appends to the answers still waiting; it does not replace them.
void ScriptAnswers(std::vector<Answer> answers)
{
    for (auto &a : answers)
        Script().push_back(std::move(a));
}

int PendingAnswers()
{
    return int(Script().size());
}
void ClearAnswers()
{
    Script().clear();
}

// Refers to the live list, which grows with the next popup and is emptied by ClearShownWindows.
const std::vector<ShownWindow> &ShownWindows()
{
    return Shown();
}

// The pointer goes into the record vector, so do not keep it past the next popup or a clearing of
// the records.
const ShownWindow *LastMessage()
{
    for (auto it = Shown().rbegin(); it != Shown().rend(); ++it)
        if (it->kind != -100)
            return &*it;
    return nullptr;
}

void ClearShownWindows()
{
    Shown().clear();
}

void ResetUi()
{
    // The watchdog counts from here: what came before (a test's own work,
    // the wait on a child process) is no wait of the program's.
    StallClockFromNow();
    Start();
    for (int panel : OpenPanels())
        DiscardPanel(panel);
    MELDUNGS_FENSTER(-3, 0, 0, "", "", 0);
    SetWaitCursor(0);
    // Answers and records are cleared after the panels are discarded and the message window is
    // called, so nothing these steps leave behind reaches the next test.
    ClearAnswers();
    ClearShownWindows();
    ClearTestResources();
    SetTextMeasurer(FixedExtent);
    SetUiLanguage(1);
    SetCaretRest(-1);
    int p, c;
    // Takes out the events still queued, so that the next test does not read them.
    while (GetUserEvent(0, &p, &c) > 0) {
    }
}

AsInTheProgram::AsInTheProgram()
{
    // The layer must be started first: a first Start later on would set the Respond hook again
    // while this object lives.
    Start();
    SetIdleHook({});
}

AsInTheProgram::~AsInTheProgram()
{
    SetIdleHook(Respond);
}

void UiTest::SetUp()
{
    ResetUi();
}

void UiTest::TearDown()
{
    // Counted before ResetUi empties the queue; EXPECT, unlike ASSERT, lets the cleaning up still
    // run.
    EXPECT_EQ(PendingAnswers(), 0) << "scripted answers left over";
    ResetUi();
}

int Ctrl(int panel, std::string_view name)
{
    int c = FindCtrlByName(panel, name);
    if (c <= 0)
        ADD_FAILURE() << "panel " << PanelName(panel) << " has no control " << name;
    // ADD_FAILURE does not end the test, so the caller goes on with the invalid id.
    return c;
}

int PanelNamed(std::string_view name)
{
    for (int h : OpenPanels())
        if (PanelName(h) == name)
            return h;
    return 0;
}

bool Commit(int panel, std::string_view ctrl)
{
    return UserCommit(panel, Ctrl(panel, ctrl)) == 1;
}
bool Type(int panel, std::string_view ctrl, std::string_view text)
{
    return UserType(panel, Ctrl(panel, ctrl), text) == 1;
}
bool KeyOn(int panel, std::string_view keys)
{
    return UserKey(panel, keys) == 1;
}

void StallClockFromNow()
{
    ui::ProgressMade();
}

// Events are processed at least once, so Pump(0) makes a single pass without a delay.
void Pump(double seconds)
{
    double end = Timer() + seconds;
    do {
        ProcessSystemEvents();
        if (seconds > 0)
            Delay(0.005);
    } while (Timer() < end);
}

std::string CtrlText(int panel, int ctrl)
{
    std::string s;
    GetCtrlVal(panel, ctrl, &s);
    return s;
}

int CtrlInt(int panel, int ctrl, Attr attr)
{
    // An unlikely start value, so that an attribute never filled in is not mistaken for a real 0.
    int v = -99999;
    GetCtrlAttribute(panel, ctrl, attr, &v);
    return v;
}

std::string CtrlLabel(int panel, int ctrl)
{
    std::string s;
    GetCtrlAttribute(panel, ctrl, Attr::Label, &s);
    return s;
}

bool SaveScreenshot(int panel, const std::string &path)
{
    QWidget *canvas = PanelWidget(panel);
    if (!canvas)
        return false;
    std::string title;
    GetPanelAttribute(panel, Attr::Title, &title);
    QPixmap body = canvas->grab();
    const int strip = 24;
    // The strip is added above the panel, not drawn over it: a body of 300 by 200 gives an image
    // of 300 by 224, with the panel starting at row 24.
    QImage shot(body.width(), body.height() + strip, QImage::Format_ARGB32);
    shot.fill(QColor(40, 70, 130));
    QPainter painter(&shot);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, body.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromStdString(title));
    painter.drawPixmap(0, strip, body);
    // Painting is ended before the image is saved, so the file holds the finished picture.
    painter.end();
    return shot.save(QString::fromStdString(path), "PNG");
}

} // namespace uitest
