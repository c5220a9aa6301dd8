#pragma once
// The library's life with its host: the start-up of the library-wide objects, the hand-over of
// the host's session (DBSync), the showing of screens (ExibeFormulario) and the tear-down
// (LibExit). The C exports in exports.cpp call these.

#include "data/variant.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
struct pg_conn;

namespace velta::frame {

class TDataModule_Library;

// The library-wide data module (null before start-up and after LibExit).
extern TDataModule_Library* DataModule_Library;

// Objects other layers add to the library-wide ones: created at start-up after nothing else
// (the lookup dialogs come first of all), destroyed at LibExit.
struct LibraryObjects {
    std::function<void()> create;
    std::function<void()> destroy;
};
void setLookupDialogs(LibraryObjects lookups);

// Start-up, in this order: lookup dialogs, F_Erro, DataModule_Library, the short date format; the
// label engine's operator messages then go to MostraMensagemPadrao.
// Creates the QApplication first when the host has none. Runs once until LibExit.
void startUp();
bool started();

// Hands the host's open connection to the library (null: the library opens its own connection
// from the settings file). Database errors while reading the session rows go to the caller.
void DBSync(pg_conn* host);

// Shows a screen the caller just created. Modal: only when the server's and this computer's
// clocks are at most three hours apart (whole seconds), destroyed before returning. Not modal:
// shown at once and kept until LibExit.
void ExibeFormulario(std::unique_ptr<QWidget> screen, bool modal);

// The clock rule of modal screens: |server - local| <= 3 h, local taken in whole seconds.
bool clocksAgree(const velta::data::DateTime& server, const velta::data::DateTime& local);

// Screens the exports open. Until a screen's layer registers its factory, the export says
// through the dialog service that the screen is not available yet.
enum class Screen { LinhaProducao, PreEtiqueta };
using ScreenFactory = std::function<std::unique_ptr<QWidget>()>;
void setScreenFactory(Screen screen, ScreenFactory factory);
void openScreen(Screen screen, bool modal);

// Tear-down: stops the label threads, closes the screens still open, destroys the library-wide
// objects (releasing the host's connection without closing it) and, when the library created
// the QApplication, destroys it.
void LibExit();

}  // namespace velta::frame
