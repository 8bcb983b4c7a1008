// Help: the help document of the current card and language, opened in the
// program's own help window at a topic, its contents or its index.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The document's file name: one-axis cards (character 10 of the hardware
// configuration '1') "vexoqm5", others "vexoqm4", then 'd' German or 'e'
// (English and French), ".html".
std::string HILFE_DATEINAME(std::string_view hwKonfig, int language);
// Where the documents are: $VEXO_HILFE, else the folder "hilfe" beside
// the program, else ../share/vexo/hilfe or ../hilfe from it.
std::filesystem::path HILFE_ORDNER();

// 0 the topic with context number 1, 1 the contents, 2 the keyword index,
// of the current slot's document; any other value only builds the path.
// A missing document is reported.
void HILFE_MENU(int command);

// What the help window lists of a document: its topics (headings
// <h2 id="tN">) and its keywords (<!-- index: word; word --> after a heading).
struct HilfeThema {
    int nummer = 0;
    std::string titel;
};
struct HilfeStichwort {
    std::string wort;
    int thema = 0;
};
struct HilfeInhalt {
    std::vector<HilfeThema> themen;
    std::vector<HilfeStichwort> stichwoerter; // sorted, case ignored
};
// Read in one linear pass; a heading that cannot be read is skipped.
HilfeInhalt HILFE_INHALT(std::string_view html);

// Larger than any help document of the program: refused unread.
inline constexpr std::size_t HILFE_MAX_GROESSE = 512 * 1024;

// The break chance put into long runs of text: a zero-width space.
inline constexpr std::string_view HILFE_NULLBREIT = "\xE2\x80\x8B";
// The document as the window lays it out: after every 64 characters of
// text without a blank a zero-width space (never inside markup, an entity
// or a character). The layout's time grows with the square of the longest
// unbroken run; so it stays in proportion to the document's size.
std::string HILFE_UMBRUCHSTELLEN(std::string_view html);

// The window's HTML import goes over all items of a list or rows of a
// table before it for each one it adds: an unordered list or a table of
// more than this many is continued as a new one opened by the same tag,
// so the import's time stays in proportion to the document's size. (An
// ordered list is kept whole: a new one would count from 1 again.)
inline constexpr std::size_t HILFE_TEIL_MAX = 50;
// The document with its long lists and tables so continued. One pass.
std::string HILFE_TEILEN(std::string_view html);

// Even so a table costs the import far more than text of its size. The
// window shows a document's first piece at once, a screenful or more, and
// builds the whole from the pieces, one per turn of its event loop, so it
// answers between them: the document cut between two tables that stand
// inside no other element, at the first such place HILFE_STUECK_MIN bytes
// or more after the last cut. Each piece after the first begins with the
// document's head up to its body tag; a document whose style sheets stand
// elsewhere is kept whole. One pass.
inline constexpr std::size_t HILFE_STUECK_MIN = 8 * 1024;
std::vector<std::string> HILFE_STUECKE(std::string_view html);
// Of a long first piece (a list of thousands of items before the first
// tables) the window shows at once only a beginning, which ends where a
// list or table closed at the top, HILFE_STUECK_MIN bytes or more in, with
// only blanks before the next markup; the piece whole when it has no such
// place or a style sheet in its body, which holds for all it shows. The
// length of that beginning. One pass.
std::size_t HILFE_ANFANG(std::string_view stueck);
// Whether a tag of html carries the anchor name (its id or name attribute).
bool HILFE_HAT_ANKER(std::string_view html, std::string_view name);

// Markup that the window's HTML import makes a format of its own of (a tag
// with attributes - an anchor, a link, a style -, a list, quotation, table
// or division, a rule of a style sheet) is compared there with the formats
// before it, so its cost grows with the square of their number. No help
// needs more than this many; a document is shown up to the one after.
inline constexpr std::size_t HILFE_MAX_FORMATE = 1000;
// The length of the part of html before its markup number
// HILFE_MAX_FORMATE + 1 (html.size() when it has no more). One pass.
std::size_t HILFE_FORMATGRENZE(std::string_view html);

// The window (HilfeFenster.cpp): shows the document at command's page.
// 0 shown, 1 shown only in part (see HILFE_FORMATGRENZE), -1 there is no
// document, -2 it is no file or too large.
int HILFE_ZEIGEN(const std::filesystem::path &datei, int command);
// Whether the window shows the whole of its document (one of more than
// one piece comes while it answers).
bool HILFE_VOLLSTAENDIG();
// Tells the user that the document at pfad is shown only in part.
void HILFE_GEKUERZT_MELDEN(const std::string &pfad);
