#pragma once
// The interface language of the whole library: 1 Portuguese (the design language), 2 Spanish,
// 3 English. Texts are Qt translations (translations/velta_*.ts, embedded as resources):
//
//  - Captions, hints and other texts of a screen: write them in Portuguese with the widget's
//    tr() (context = the class name) and translate them in velta_es.ts and velta_en.ts.
//    On a language change every widget gets QEvent::LanguageChange: handle it in changeEvent()
//    and set the texts again (a retranslate() method per screen).
//  - Message texts keyed "IDS_0", "IDS_1", ... of a screen: velta::frame::tr("TF_DetailGrid5",
//    "IDS_1") looks the key up in the active language and falls back to the Portuguese text
//    (translations/velta_keys_*.ts hold the keys in the three languages, apart from the screen
//    texts of velta_es.ts and velta_en.ts).
//
// When a text is missing in Spanish or English, the Portuguese text shows.

#include <QString>

namespace velta::frame {

enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

// The active language number.
int language();

// Makes a language active: every open screen and dialog follows at once, and numbers are read
// and shown as it writes them (data::setDecimalMark). A number outside 1..3 selects Portuguese. Needs the
// QApplication to switch what is on the screen; before it exists only the number is kept (and applied by
// applyLanguage()).
void setLanguage(int number);

// Installs the translator of the active language into the running application (after the
// QApplication was created again).
void applyLanguage();

// Takes the library's translator out of the application (LibExit); the number stays.
void releaseLanguage();

// "2" -> 2; missing, empty, not an integer or outside 1..3 -> 1.
int languageFromText(const QString& text);

// A message text of a screen by its key ("IDS_0"), in the active language; Portuguese when the
// active language lacks it; the key itself when even Portuguese lacks it.
QString tr(const char* context, const char* key);

}  // namespace velta::frame
