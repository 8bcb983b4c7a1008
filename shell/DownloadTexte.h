// Texts of the firmware download, in the three languages.
#pragma once

#include "parameter/Texte.h"

#include <array>

namespace download
{

// The strings of each text here stand in the order German, English, French, which a new text has
// to keep.
inline constexpr Text3 txtGeduld = {"Bitte etwas Geduld. Der Flash-Status wird gelesen",
                                    "Please wait. Flash State is read", "Veuillez patienter. Le status du Flash est lu"};
inline constexpr Text3 txtOnlineTitel = {"SW Download in OnLine Modus", "SW Download in OnLine Mode",
                                         "SW Download en Mode OnLine"};
inline constexpr Text3 txtOnlineFrage = {"Die QM4/QM5 Parameter werden möglicherweise ungültig!",
                                         "The QM4/QM5 parameter will probably be invalid!",
                                         "Les paramètres QM4/QM5 seront probablement invalables!"};
inline constexpr Text3 txtNetzAus = {"Bitte schalten Sie zuerst den Netzbetrieb aus\n(Menü 'Datei_Netz')",
                                     "Please first switch off network service,\n(Menu 'File_Network').",
                                     "Veuillez d'abord interrompre le service\nréseau (menu 'Fichier_Réseau')"};
inline constexpr Text3 txtNetzNeu = {
    "Bitte schalten Sie im Fall von Netzbetrieb\ndas Netz aus und wieder ein.\nQuittieren Sie anschliessend mit OK.",
    "In case of network mode, please switch\nthe network off and on.\nSubsequently click on the OK key.",
    "En cas de service réseau, veuillez\néteindre et allumer le réseau.\nPuis, activer le bouton OK."};
// DOWNLOAD shows this when netzOnline is set and SELECT_QM4_DIRECT(1) returns nonzero. It then
// returns -1 before the file dialog opens, so no loader runs.
inline constexpr Text3 txtNetzTrennen = {"Bitte schalten Sie zuerst auf Netz nicht verbunden !\nMenü 'Datei_Netz'",
                                         "Please first disconnect network !\nMenu 'File_Network'",
                                         "Veuillez d'abord déconnecter le réseau !\nMenu 'Fichier_Réseau'"};
// Title of the file dialog for mode 0; modes 1 and 2 share txtTitelStandard.
inline constexpr Text3 txtTitelBsl = {"Software BSL Download Quellendatei", "Software BSL Download Source File",
                                      "Software Download BSL Fichier de source"};
inline constexpr Text3 txtTitelStandard = {"Software Download Quellendatei", "Software Download Source File",
                                           "Software Download Fichier de source"};
// One of three answers to a negative result of READ_H86_START_ADRESSE: this one for
// H86_NICHT_OFFEN, txtKeinHex for H86_KEIN_HEX, txtFehlerhaft for the remaining negative values.
// All three end the download as cancelled, before the card is switched over.
inline constexpr Text3 txtNichtOffen = {"Die gewählte Datei kann nicht geöffnet werden !",
                                        "The selected file could not be loaded !",
                                        "Le fichier sélectionné ne se laisse pas charger !"};
inline constexpr Text3 txtKeinHex = {"Die gewählte Datei ist vermutlich\nkeine Intel-Hex Datei !",
                                     "The selected file is\nprobably not an Intel-Hex File !",
                                     "Le fichier sélectionné n'est probablement\npas du type Intel-Hex !"};
inline constexpr Text3 txtFehlerhaft = {"Datei ist fehlerhaft !", "Error in selected file !",
                                        "Le fichier est défectueux !"};
// Asked outside DL_ORDINAER when the start address lies below 0x4000: 0x3FFF brings the question,
// 0x4000 passes without it. Only the answer 2 goes on. The file then counts as a kernel, and
// DOWNLOAD does not read the configuration back from the card even if the download succeeds.
inline constexpr Text3 txtKernel = {"Die gewählte Datei ist offenbar\neine Kernel-Datei !",
                                    "The selected file is\nobviously a Kernel File !",
                                    "Le fichier sélectionné est\névidemment un fichier Kernel !"};
// The same address test as for txtKernel, but for DL_ORDINAER: here there is no choice, the file
// is refused.
inline constexpr Text3 txtKeinProgramm = {"Die gewählte Datei ist\nkeine QM4 Programmdatei !",
                                          "The selected file is\nnot an QM4 progam file !",
                                          "Pas de fichier à programme QM4 !"};
// Prompt of mode 0, asked after the file check and before kartenVorbereiten. An answer other than
// 2 cancels while the card is still in its normal operation.
inline constexpr Text3 txtBslStarten = {
    "Bitte Achsregler in BSL Modus\nstarten und Vpp anlegen.\nAnschliessend die OK Taste anklicken",
    "Please start the regulator in BSL mode\nand apply Vpp. Subsequently hit the OK Key",
    "Veuillez allumer le régulateur en mode BSL, et\nappliquer Vpp. Puis, activer le bouton OK"};
// Counterpart of txtBslStarten for mode 1. Mode 2 gets no such prompt, as the question is only put
// for modes below 2.
inline constexpr Text3 txtVppAn = {"Bitte legen Sie die Programmierspannung Vpp an.\nAnschliessend die OK Taste anklicken",
                                   "Please apply the programming voltage Vpp.\nSubsequently hit the OK Key",
                                   "Veuillez appliquer la tension de programmation Vpp.\nPuis, activer le bouton OK"};
// Shown for mode 0 once the preparation of the card has begun, whether or not the loader
// succeeded, because the voltages were applied before it ran. A download cancelled earlier does
// not get here.
inline constexpr Text3 txtBslAus = {
    "Bitte schalten Sie die Programmierspannungen\nBSL und Vpp ab.\nAnschliessend die OK Taste anklicken",
    "Please remove the programming voltages BSL and Vpp.\nSubsequently hit the OK Key",
    "Veuillez éteindre les tensions\nde programmation BSL et Vpp.\nPuis, activer le bouton OK"};
// As txtBslAus, but for mode 1, where only Vpp was applied.
inline constexpr Text3 txtVppAus = {
    "Bitte schalten Sie die Programmierspannung Vpp ab.\nAnschliessend die OK Taste anklicken",
    "Please remove the programming voltage Vpp.\nSubsequently hit the OK Key",
    "Veuillez éteindre la tension de programmation Vpp.\nPuis, activer le bouton OK"};
// Follows in all modes, after the request to remove the voltages. It has to come before
// flashStatusPflegen, which opens the port again and reads the flash state from the restarted
// card.
inline constexpr Text3 txtAusEin = {"Bitte schalten Sie den Achsregler aus und wieder ein.\nQuittieren Sie anschliessend mit OK.",
                                    "Please switch the regulator off and on.\nSubsequently click on the OK key.",
                                    "Veuillez éteindre et allumer le régulateur.\nPuis, activer le bouton OK."};
// Shown when MC_OFF_SENDEN fails or FLASH_STATUS_TEST returns -2. flash_status is "invalid" by
// then, but it is neither sent nor stored, since the card could not be reached.
inline constexpr Text3 txtKommFehler = {"Kommunikationsfehler. Karte ist vermutlich \nnur unvollständig programmiert !",
                                        "Communication error. Regulator,\npossibly incompletely programmed !",
                                        "Erreur de communication. Le régulateur\nest probablement mal programmé !"};
// For a flash state that was read but is neither 1 nor 2. Unlike the case of txtKommFehler,
// "invalid" is sent to the card and SAVE_TO_EEPROM issued before this appears. DOWNLOAD adds no
// txtMisslungen after it, as that text needs a loader result other than LADER_ERFOLG.
inline constexpr Text3 txtFlashFehler = {
    "Der vom Achsregler gelesene Flashstatus ist fehlerhaft.\nDer Download ist fehlgeschlagen !",
    "The flash state, read from the regulator\nis incorrectly. Download failed !",
    "Le status flash, lu du régulateur,\nest incorrect. Le download n'a pas réussi !"};
// Needs both the loader's success (128) and a flash state of 1 or 2 read back afterwards; the
// loader's code alone is not enough.
inline constexpr Text3 txtErfolg = {"Download erfolgreich !", "Download successfull !", "Download terminé !"};
// Closing message when the loader gave neither 128 nor 132. It also covers a failed SW_DOWNLOAD
// command: the loader is not started then and its result keeps the initial 0. After a loader error
// it comes in addition to the box that names the error.
inline constexpr Text3 txtMisslungen = {"Download misslungen !", "Download failed !", "Download manqué !"};
// Closing message for loader result 132, which also stands for Cancel on the progress popup. The
// loader may have been stopped while writing, hence the warning about an incomplete card.
inline constexpr Text3 txtAbgebrochen = {
    "Das Software Download wurde abgebrochen.\nDer Achsregler ist unvollständig programmiert !",
    "The Software Download has been interrupted.\nThe regulator is programmed incompletely !",
    "Le Software Download a été interrompu.\nLe régulateur est programmé incomplètement !"};
// Handed to the loader as the fourth of its five arguments, after the hex file, the device and the
// title.
inline constexpr Text3 txtAbbruchLabel = {"Abbrechen", "Cancel", "Annuler"};

// Reasons of the mode choice.
inline constexpr Text3 txtD1 = {"Der Software Download wird vom angeschlossenen\nAchsregler nicht unterstützt",
                                "The Software Download is not supported\nby the connected axis controller",
                                "Le Download n'est pas supporté par \nle régulateur d'axe connecté"};
inline constexpr Text3 txtD2 = {"Achsregler fehlerhaft oder\nnicht programmiert",
                                "The axis regulator is \nor may not be programmed !",
                                "Le régulateur d'axe est défectueux \nou programmé incomplètement !"};
inline constexpr Text3 txtD4 = {"Aktuelle Achsreglersoftware-\nVersion ist ungültig",
                                "The actual axis controller software\nversion is not valid",
                                "La version de logiciel du régulateur \nn'est pas valable !"};
inline constexpr Text3 txtD5 = {
    "Die aktuelle Hardwarekonfiguration des\nAchsreglers erlaubt kein Standard Download\nmit interner Beschaltung !",
    "The actual axis controller hardware\nconfiguration doesn't support standard\ndownload with internal switching !",
    "Le Download standard à branchement interne\nn'est pas supporté par la configuration\nde matériel actuelle du "
    "régulateur !"};
inline constexpr Text3 txtD6 = {"Die aktuelle Achsreglersoftware Version\nerlaubt kein Standard Download",
                                "The Software Standard Download is not supported\nby the actual axis controller "
                                "software version !",
                                "Le Download standard n'est pas supporté par \nla version de logiciel actuelle du\n"
                                "régulateur d'axe connecté !"};
inline constexpr Text3 txtD7 = {"Die Hardwarekonfiguration des\nAchsreglers ist ungültig",
                                "The axis controller hardware\nconfiguration is not valid !",
                                "La configuration de matériel du\nrégulateur d'axe n'est pas\nvalable !"};
// Unlike the other reasons this one ends in a question, so it needs a window whose answer is
// evaluated, not a plain notice.
inline constexpr Text3 txtD9 = {
    "Die gelesene Hardwarekonfiguration\nerlaubt kein SW-Download.\nMöchten Sie trotzdem weiterfahren ?",
    "The hardware configuration read\ndoesn't support Software Download.\nDo you want to proceed anyway ?",
    "Le Download n'est pas supporté par \nla configuration de matériel lue.\nVoulez-vous continuer quand même ?"};

// Labels of the mode choice, by language then mode.
inline constexpr std::array<std::array<const char *, 3>, 3> modusTexte = {{
    {"BSL Download", "Standard Download\nmit externer Beschaltung", "Standard Download"},
    {"BSL Download", "Standard Download\nwith external switching", "Standard Download"},
    {"Download BSL", "Download Standard\nà branchement externe", "Download Standard"},
}};

// The flash loader outside the program.
inline constexpr Text3 txtKeinLader = {
    "Es ist kein Flash-Lader eingerichtet.\nBitte VEXO_FLASHLOADER setzen oder\n/etc/vexo/flashloader anlegen.",
    "No flash loader is configured.\nPlease set VEXO_FLASHLOADER or\ncreate /etc/vexo/flashloader.",
    "Aucun chargeur flash n'est configuré.\nVeuillez définir VEXO_FLASHLOADER ou\ncréer /etc/vexo/flashloader."};
// Ends in a line break because laden() appends the configured loader path directly, so that the
// user sees which program was tried.
inline constexpr Text3 txtLaderStart = {"Der Flash-Lader kann nicht gestartet werden:\n",
                                        "The flash loader cannot be started:\n",
                                        "Le chargeur flash ne peut pas être lancé :\n"};
// Text of the progress popup, passed again at each turn of the wait loop with the current
// percentage. The bar stays at 0 until the loader reports a first "N%" line.
inline constexpr Text3 txtLaderLaeuft = {"Software Download läuft...", "Software download running...",
                                         "Software Download en cours..."};
// For LADER_HAENGT, when the time limit has passed (600 seconds unless VEXO_FLASHLOADER_ZEIT sets
// another). The loader's process group has already been signalled to stop when this appears.
inline constexpr Text3 txtLaderHaengt = {
    "Der Flash-Lader hat sich nicht rechtzeitig beendet\nund wurde abgebrochen.",
    "The flash loader did not finish in time\nand has been stopped.",
    "Le chargeur flash ne s'est pas terminé à temps\net a été arrêté."};
// A format string resolved at run time, so the compiler does not check it: each language needs its
// one {} for the line number, and a second one would make fmt throw. The closing line break
// separates it from the "Error ..." text that fehlerBox adds. It is used only if the check names a
// line above 0.
inline constexpr Text3 txtHexFehler = {"Die Datei wird nicht geladen (Zeile {}):\n",
                                       "The file is not loaded (line {}):\n", "Le fichier n'est pas chargé (ligne {}) :\n"};
// Used at two points: before anything is read, when HEX_DATEI_ZU_GROSS refuses the file, and after
// the whole-file check, when that reports HEX_ZU_GROSS.
inline constexpr Text3 txtZuGross = {"Die gewählte Datei ist größer, als der Speicher\neiner Karte fassen kann !",
                                     "The selected file is larger than\nany card's memory can hold !",
                                     "Le fichier sélectionné est plus grand que\nla mémoire d'une carte !"};
// Appears for files of 4 MiB (4194304 bytes) and more; smaller ones, or a file whose size cannot
// be read, are checked without a window. Cancel here ends the download without a further message.
inline constexpr Text3 txtDateiPruefen = {"Die Datei wird geprüft...", "Checking the file...",
                                          "Vérification du fichier..."};

} // namespace download
