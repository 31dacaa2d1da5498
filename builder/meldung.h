// The builder's German console texts, kept in one table so that every text
// the user can see is in one place, and the functions that print them.
// All texts are code page 437 (0x81 ü, 0x84 ä, 0x94 ö, 0xE1 ß, ...).
#ifndef QUILLO_MELDUNG_H_
#define QUILLO_MELDUNG_H_

// Run driver.
inline constexpr char kBanner1[] = "Konvertierungsprogramm f\x81r W\x94rterbuch von Quillo\n";
inline constexpr char kBanner2[] = "Quillo-Werkstatt, Dezember 2026\n";
inline constexpr char kAufruf[] = "\nAufruf Quillo Eingabedatei\n\a";
inline constexpr char kEingabeNichtOffen[] =
    "\nDie Eingabedatei %s kann nicht ge\x94"
    "ffnet werden.\n\a";
inline constexpr char kUeberschreiben[] =
    "Ausgabedatei %s besteht bereits \n\tSoll %s \x81"
    "berschreiben werden ? (J/N) ";
inline constexpr char kEingabeIstAusgabe[] =
    "\nDie Eingabedatei %s ist zugleich die Ausgabedatei %s und kann nicht \x81"
    "berschrieben werden.\n\a";
inline constexpr char kAbgebrochen[] = "\n\tProgamm abgebrochen\a\n";
inline constexpr char kAusgabedatei[] = "\n\nAusgabedatei: %s ";
inline constexpr char kAusgabeNichtOffen[] =
    "kann nicht ge\x94"
    "ffnet werden.\n\a";
inline constexpr char kLesefehler[] = "\nFehler beim Lesen der Eingabedatei\n\a";
inline constexpr char kSchreibfehler[] = "\nFehler beim Schreiben der Ausgabedatei\n\a";

// Letter coding.
inline constexpr char kZeichenFehlt[] = "\nZeichen [%c] im Wort %s nicht im Zeichensatz\n\a";

// Dictionary header.
inline constexpr char kFehlerDateiheader[] = "\nFehler beim Schreiben Dateiheader\n\a";
inline constexpr char kFehlerPositionieren[] = "\nFehler beim positionieren des Dateiheaders\n\a";
inline constexpr char kFehlerUpdaten[] = "\nFehler beim Updaten des Dateiheaders\n\a";

// Word list compilation.
inline constexpr char kZulange[] = "\nWort %s zulange - nur %d Zeichen zul\x84ssig\n\a";
inline constexpr char kZukurz[] = "\nWort %s zukurz - mindestens %d Zeichen erforderlich\n\a";
inline constexpr char kDoppelt[] = "\nWort %s [%s] kommt doppelt vor\n";
inline constexpr char kReihenfolge[] = "\nSortierreihenfolge [%s - %s]\nist falsch\n";
inline constexpr char kZuvieleWoerter[] =
    "\nWort %s ist zuviel - h\x94"
    "chstens %lu W\x94rter zul\x84ssig\n\a";
inline constexpr char kFehlerFgetpos[] = "\nFehler beim fgetpos\n\a";
inline constexpr char kFehlerEndegruppe[] = "\nFehler beim schreiben Endegruppe\n\a";
inline constexpr char kFehlerFlag[] = "\nFehler beim schreiben Flag\n\a";
inline constexpr char kFehlerWort[] = "\nFehler beim schreiben Wort\n\a";
inline constexpr char kFortschritt[] = "Wort: %-*s W:%8ld L:%02d R:%02d\r";

// Build report.
inline constexpr char kBerichtWoerter[] =
    "\nInsgesamt wurden %ld W\x94rter ins W\x94rterbuch eingetragen.\n";
inline constexpr char kBerichtSchnitt[] =
    "Es werden %f Byte durchschnittlich pro Wort ben\x94tigt.\n";
inline constexpr char kBerichtKeinSchnitt[] =
    "Ohne W\x94rter gibt es keine Byte durchschnittlich pro Wort.\n";
inline constexpr char kBerichtStatistik[] =
    "L\x84ngste Wort: %d\nK\x81rzeste Wort: %d\nL\x84ngster Wortrest: %d\n"
    "K\x81rzester Wortrest: %d\n";
inline constexpr char kBerichtIndex[] =
    "Insgesamt wurden %d Wortgruppen ins W\x94rterbuch eingetragen.\n"
    "Es sind noch %d Indexeintr\x84ge frei.\nDer Index ist zu %d%% belegt.\n";
inline constexpr char kBerichtEnde[] = "\nAufbau des W\x94rterbuches beendet.\n";

// The progress line, the bytes of kFortschritt with the field width 32,
// formatted by hand: it comes every 128th word, and printf would cost more
// than the words themselves. The word has at most 32 characters, the count
// at most 8 digits, the two lengths at most 2.
void MeldeFortschritt(const char *szWort, long lWoerter, int nLaengstes, int nLaengsterRest);

// Formats a code page 437 text like printf and writes it to the console.
void Melde(const char *szFormat, ...);

// Writes a text with no conversions as it stands.
void MeldeText(const char *szText);

// Like Melde for a format whose first "%s" takes host text (a path as typed),
// which reaches the console unchanged; the rest may hold further conversions.
void MeldeMitHostText(const char *szFormat, const char *szHost, ...);

#endif  // QUILLO_MELDUNG_H_
