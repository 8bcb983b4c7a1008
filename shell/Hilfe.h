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
HilfeInhalt HILFE_INHALT(std::string_view html);

// The window (HilfeFenster.cpp): shows the document at command's page.
// 0 shown, -1 the document cannot be read.
int HILFE_ZEIGEN(const std::filesystem::path &datei, int command);
